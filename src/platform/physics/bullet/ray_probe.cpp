/*
 * Tests what the broadphase finds along a segment and passes on hits nearer than the callback's
 * m_closestHitFraction. That field is the only limit and the callback owns it: if addSingleResult
 * lowers it, later hits must be nearer still. The constructor fills the inherited ray fields,
 * which the broadphase reads for its box tests before it calls process().
 */
#include "platform/physics/bullet/ray_probe.h"

#include "platform/physics/bullet/shape_ray.h"

namespace hp {

RayProbe::RayProbe(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& results)
    : from_(from), to_(to), results_(results) {
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The length of the segment, as direction has length 1. From the origin to (0, 0, -4) the
    // inverse is -1 on z with sign 1, and the limit is 4.
    m_lambda_max = direction.dot(to - from);
}

bool RayProbe::process(const btBroadphaseProxy* proxy) {
    // No fraction lies below 0, so nothing can improve on this.
    if (results_.m_closestHitFraction == 0) return false;
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!results_.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
    const btCollisionShape& shape = *object.getCollisionShape();
    if (!shape.isCompound()) {
        test(object, shape, object.getWorldTransform(), -1);
        return true;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        test(object, *compound.getChildShape(i), object.getWorldTransform() * compound.getChildTransform(i), i);
    return true;
}

void RayProbe::test(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& place,
                    int child) {
    const auto hit = enterShape(shape, place, from_, to_);
    // An equal fraction loses, so among ties the first one tested stays if the callback lowers its
    // limit to each hit.
    if (!hit || hit->fraction >= results_.m_closestHitFraction) return;
    btCollisionWorld::LocalShapeInfo part{-1, child};
    btCollisionWorld::LocalRayResult result(&object, child >= 0 ? &part : nullptr, hit->normal, hit->fraction);
    results_.addSingleResult(result, true);
}

}  // namespace hp
