#include "platform/physics/bullet/pair_filter.h"

#include "platform/physics/bullet/collider_lookup.h"

namespace hp {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (bodyOf(objectA) == bodyOf(objectB)) return false;
    if (!objectA->hasContactResponse() || !objectB->hasContactResponse()) return true;
    return !objectA->isStaticOrKinematicObject() || !objectB->isStaticOrKinematicObject();
}

}  // namespace hp
