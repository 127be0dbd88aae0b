#pragma once
#include <btBulletDynamicsCommon.h>

namespace hp {

// Bullet wakes a sleeping body when something awake touches it, but not
// when what held it up goes away or is moved by code: then the bodies
// around wake, those that could touch it.
inline void wakeBodiesAround(btCollisionWorld& world, btCollisionObject& gone) {
    btBroadphaseProxy* proxy = gone.getBroadphaseHandle();
    if (!proxy) return;
    const btOverlapFilterCallback* filter = world.getBroadphase()->getOverlappingPairCache()->getOverlapFilterCallback();
    const btVector3 reach(0.1f, 0.1f, 0.1f);
    const btVector3 low = proxy->m_aabbMin - reach;
    const btVector3 high = proxy->m_aabbMax + reach;
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(objects[i]);
        if (!body || body == &gone || body->isActive() || !body->getBroadphaseHandle()) continue;
        btBroadphaseProxy* other = body->getBroadphaseHandle();
        if (!TestAabbAgainstAabb2(low, high, other->m_aabbMin, other->m_aabbMax)) continue;
        if (!filter || filter->needBroadphaseCollision(proxy, other)) body->activate();
    }
}

}  // namespace hp
