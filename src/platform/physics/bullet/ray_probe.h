#pragma once
#include <btBulletDynamicsCommon.h>

namespace hp {

// Walks Bullet's broadphase along a segment and tests each collider the
// segment reaches against its exact shape, handing hits to `results` as
// Bullet's own ray test would (child index for a compound's part).
class RayProbe final : public btBroadphaseRayCallback {
public:
    RayProbe(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& results);

    bool process(const btBroadphaseProxy* proxy) override;

private:
    void test(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& place, int child);

    btVector3 from_, to_;
    btCollisionWorld::RayResultCallback& results_;
};

}  // namespace hp
