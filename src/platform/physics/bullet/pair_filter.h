#pragma once
#include <btBulletDynamicsCommon.h>

namespace hp {

// Which objects Bullet lets meet: never two parts of one body, two things
// without a body, or a body without solid parts; solids only where one side
// is simulated, triggers wherever one side has a body; and only where each
// side's body takes the other's layer.
// A body whose colliders are all triggers: it has no shape to touch with.
bool isHollowBody(const btCollisionObject& object);

class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace hp
