/*
 * Filters a ray's hits by trigger setting and layer, then keeps the nearest or all of them.
 * needsCollision() rules out whole objects before their shapes are tested; addSingleResult()
 * judges the part that was hit, and its return value tells Bullet how far the ray still reaches.
 */
#include "platform/physics/bullet/game_ray_callback.h"

#include "platform/game_object.h"
#include "platform/physics/bullet/collider_lookup.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"

namespace hp {

GameRayCallback::GameRayCallback(int layerMask, QueryTriggerInteraction triggers, bool everyHit)
    : layerMask_(layerMask), hitTriggers_(triggers == QueryTriggerInteraction::collide), everyHit_(everyHit) {}

bool GameRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    return hitTriggers_ || static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
}

bool GameRayCallback::accepts(const btCollisionObject& object, int child) const {
    const Collider* collider = colliderOf(&object, child);
    return collider && inLayerMask(collider->gameObject()->layer, layerMask_);
}

btScalar GameRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    // For a compound, Bullet passes the child's index in m_triangleIndex.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    // Leaves the ray's length as it was, so a rejected part does not hide what lies behind it.
    if (!accepts(*result.m_collisionObject, child)) return m_closestHitFraction;
    Collider* collider = colliderOf(result.m_collisionObject, child);
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    const Hit hit{collider, result.m_hitFraction, normal.normalized()};
    if (everyHit_) {
        all_.push_back(hit);
        // The ray is not shortened, so farther hits still arrive; they are stored as reported, not
        // by distance.
        return m_closestHitFraction;
    }
    nearest_ = hit;
    // After a hit at 0.4, Bullet leaves out one at 0.7, so the last hit stored is the nearest.
    m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
}

}  // namespace hp
