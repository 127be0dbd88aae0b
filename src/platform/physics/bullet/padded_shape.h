#pragma once
#include <btBulletDynamicsCommon.h>

namespace hp {

inline btVector3 shapePadding() {
    return {gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold};
}

// A Bullet shape whose bounds reach a contact distance beyond it. A compound
// body tests its children's bounds before their contacts; with exact bounds
// a body resting a hair above the ground loses its contact for a step and
// drops. Only the bounds grow, never the shape.
template <class Shape>
class PaddedShape final : public Shape {
public:
    using Shape::Shape;

    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
        Shape::getAabb(t, aabbMin, aabbMax);
        aabbMin -= shapePadding();
        aabbMax += shapePadding();
    }
};

}  // namespace hp
