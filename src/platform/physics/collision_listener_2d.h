#pragma once
#include "platform/physics/collision_2d.h"

namespace hp {

// Components have no 2D contact hook; those that want 2D collision entries
// derive from this as well, beside Component.
class CollisionListener2D {
public:
    virtual ~CollisionListener2D() = default;
    virtual void onCollisionEnter2D(const Collision2D& collision) = 0;
};

}  // namespace hp
