#include "platform/physics/bullet/sphere_box_contact.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace hp {

// Bullet replaces a cached point near the new one or appends the new one,
// so with at most one point before, the newest is the last.
void SphereBoxContact::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                        const btDispatcherInfo& info, btManifoldResult* result) {
    btSphereBoxCollisionAlgorithm::processCollision(body0, body1, info, result);
    btPersistentManifold* manifold = result->getPersistentManifold();
    while (manifold && manifold->getNumContacts() > 1) manifold->removeContactPoint(0);
}

btCollisionAlgorithm* SphereBoxContact::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                            const btCollisionObjectWrapper* body0,
                                                                            const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxContact));
    return new (memory) SphereBoxContact(nullptr, info, body0, body1, m_swapped);
}

}  // namespace hp
