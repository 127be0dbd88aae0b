/*
 * Decides whether two objects whose bounds overlap become a pair, cheapest reasons to refuse
 * first: same owner, no solid parts, layers, then whether either side can move. Mask and layer are
 * read from the components at the moment Bullet asks, so PhysicsBody takes its body out of the
 * world and adds it again when its mask changes.
 */
#include "platform/physics/bullet/pair_filter.h"

#include "platform/physics/bullet/collider_lookup.h"
#include "platform/game_object.h"
#include "platform/physics/bullet/physics_body.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"

namespace hp {
namespace {

// The user pointer of a rigid body is its PhysicsBody, that of other objects a ColliderProxy, so
// the cast below holds only after the upcast fails. Solid parts thus count under their body's
// layer, a trigger under its own.
int layerOf(const btCollisionObject* object, const PhysicsBody* body) {
    if (btRigidBody::upcast(object)) return body->rigidbody().gameObject()->layer;
    return static_cast<const ColliderProxy*>(object->getUserPointer())->collider().gameObject()->layer;
}

// A trigger of a body is an object of its own; the body's mask holds for it too.
bool maskAdmits(const PhysicsBody* body, int layer) { return !body || inLayerMask(layer, body->rigidbody().collisionMask); }

// Both sides must agree, and a side without a body refuses nothing.
bool layersMeet(const btCollisionObject* a, const PhysicsBody* bodyA, const btCollisionObject* b,
                const PhysicsBody* bodyB) {
    return maskAdmits(bodyA, layerOf(b, bodyB)) && maskAdmits(bodyB, layerOf(a, bodyA));
}

}  // namespace

bool isHollowBody(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    return btRigidBody::upcast(&object) && shape->isCompound() &&
           static_cast<const btCompoundShape*>(shape)->getNumChildShapes() == 0;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    const PhysicsBody* bodyA = bodyOf(objectA);
    const PhysicsBody* bodyB = bodyOf(objectB);
    // Equal also when both are null, which drops pairs of two things without a body.
    if (bodyA == bodyB || isHollowBody(*objectA) || isHollowBody(*objectB)) return false;
    if (!layersMeet(objectA, bodyA, objectB, bodyB)) return false;
    // A trigger is done here, before the test for movement: a kinematic body meets a fixed
    // trigger, but not a fixed wall.
    if (!objectA->hasContactResponse() || !objectB->hasContactResponse()) return true;
    return !objectA->isStaticOrKinematicObject() || !objectB->isStaticOrKinematicObject();
}

}  // namespace hp
