#pragma once
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/query_triggers.h"

namespace hp {

class Collider;

// Gathers the ray's hits on colliders in the layer mask (triggers only when
// asked): the nearest one, or every one.
class GameRayCallback final : public btCollisionWorld::RayResultCallback {
public:
    struct Hit {
        Collider* collider;
        btScalar fraction;
        btVector3 normal;  // in world space
    };

    GameRayCallback(int layerMask, QueryTriggerInteraction triggers, bool everyHit);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    // Whether a hit on this part (child index, -1 for a shape of its own) would count.
    bool accepts(const btCollisionObject& object, int child) const;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    const std::vector<Hit>& all() const { return all_; }
    const Hit* nearest() const { return nearest_.collider ? &nearest_ : nullptr; }

private:
    int layerMask_;
    bool hitTriggers_;
    bool everyHit_;
    Hit nearest_{nullptr, 1, {0, 0, 0}};
    std::vector<Hit> all_;
};

}  // namespace hp
