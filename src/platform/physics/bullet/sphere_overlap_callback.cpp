/*
 * Gathers the distinct colliders that touch a probe object. Bullet first asks whether a pair is
 * worth testing, then hands over its contact points one by one, and those that pass the distance
 * and layer checks add their collider to the list.
 */
#include "platform/physics/bullet/sphere_overlap_callback.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/bullet/collider_lookup.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"

namespace hp {

SphereOverlapCallback::SphereOverlapCallback(const btCollisionObject& probe, int layerMask,
                                             QueryTriggerInteraction triggers)
    : probe_(probe), layerMask_(layerMask), hitTriggers_(triggers == QueryTriggerInteraction::collide) {}

// Replaces Bullet's own group and mask test, so only the trigger choice filters here.
bool SphereOverlapCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return hitTriggers_ || static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
}

btScalar SphereOverlapCallback::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int,
                                                int indexA, const btCollisionObjectWrapper* b, int, int indexB) {
    // Bullet also reports points across a small gap, which have a positive distance.
    if (point.getDistance() > 0) return 0;
    // The probe can arrive on either side of the pair.
    const bool probeIsA = a->getCollisionObject() == &probe_;
    Collider* c = probeIsA ? colliderOf(b->getCollisionObject(), indexB) : colliderOf(a->getCollisionObject(), indexA);
    // One pair can report several points, so a collider already listed is skipped.
    if (c && inLayerMask(c->gameObject()->layer, layerMask_) && std::ranges::find(colliders_, c) == colliders_.end())
        colliders_.push_back(c);
    return 0;
}

}  // namespace hp
