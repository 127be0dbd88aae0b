/*
 * Declares a contact callback that holds its filters and its growing result, to be read once the
 * contact test has run.
 */
#pragma once
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/query_triggers.h"

namespace hp {

class Collider;

// Collects the colliders in the layer mask that touch a probe shape.
class SphereOverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    SphereOverlapCallback(const btCollisionObject& probe, int layerMask, QueryTriggerInteraction triggers);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                             const btCollisionObjectWrapper* b, int partB, int indexB) override;

    const std::vector<Collider*>& colliders() const { return colliders_; }

private:
    // Held by reference, so the probe must outlive the callback.
    const btCollisionObject& probe_;
    int layerMask_;
    bool hitTriggers_;
    // In the order first met and never cleared, so a second query with the same callback would add
    // to the first.
    std::vector<Collider*> colliders_;
};

}  // namespace hp
