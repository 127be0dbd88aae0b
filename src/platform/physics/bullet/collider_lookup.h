#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/collider_proxy.h"

namespace hp {

class Collider;
class PhysicsBody;

// Shapes carry their collider; a compound body names the child by index.
inline Collider* colliderOf(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

// The body an object belongs to: itself for a rigid body, else its collider's.
inline PhysicsBody* bodyOf(const btCollisionObject* object) {
    if (const btRigidBody* rigid = btRigidBody::upcast(object)) return static_cast<PhysicsBody*>(rigid->getUserPointer());
    return static_cast<const ColliderProxy*>(object->getUserPointer())->body();
}

}  // namespace hp
