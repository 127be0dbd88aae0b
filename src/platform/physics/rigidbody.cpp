/*
 * Ties the Rigidbody component to its Bullet body, which exists from enabling to disabling. While
 * it exists, state is read from and written to Bullet; otherwise velocities use the resting
 * copies, and position and rotation come from the transform. Forces and torques are reduced to
 * Bullet's force and impulse calls, with mass or inertia multiplied in where the mode calls for
 * it.
 */
#include "platform/physics/rigidbody.h"

#include <glm/geometric.hpp>

#include "platform/engine.h"
#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/physics_body.h"
#include "platform/physics/physics_world.h"

namespace hp {
namespace {

// The body's inertia tensor in world space applied to `v`.
btVector3 inertiaTimes(const btRigidBody& body, const btVector3& v) {
    // Bullet stores local inertia as a diagonal, so `v` is turned into the body's axes, scaled
    // there and turned back.
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    return r * (body.getLocalInertia() * (r.transpose() * v));
}

}  // namespace

HP_COMPONENT(Rigidbody);

void Rigidbody::onEnable() { Engine::current().service<PhysicsWorld>().addBody(*this); }

// The engine disables every live component before it destroys it.
void Rigidbody::onDisable() {
    // removeBody dereferences body_, so the check has to come first.
    if (body_) Engine::current().service<PhysicsWorld>().removeBody(*this);
}

glm::vec3 Rigidbody::velocity() const { return body_ ? toGlm(body_->bullet().getLinearVelocity()) : restingVelocity_; }

void Rigidbody::setVelocity(glm::vec3 v) {
    if (!body_) return void(restingVelocity_ = v);
    btRigidBody& b = body_->awake();
    b.setLinearVelocity(toBullet(v) * b.getLinearFactor());
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? toGlm(body_->bullet().getAngularVelocity()) : restingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
    if (!body_) return void(restingAngularVelocity_ = w);
    btRigidBody& b = body_->awake();
    b.setAngularVelocity(toBullet(w) * b.getAngularFactor());
}

glm::vec3 Rigidbody::position() const {
    return body_ ? toGlm(body_->bullet().getWorldTransform().getOrigin()) : transform()->position();
}

void Rigidbody::setPosition(glm::vec3 p) {
    // The transform is changed first because teleport takes the whole pose from it, rotation
    // included.
    transform()->setPosition(p);
    if (body_) body_->teleport(Pose::of(*transform()));
}

glm::quat Rigidbody::rotation() const {
    return body_ ? toGlm(body_->bullet().getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::setRotation(glm::quat q) {
    transform()->setRotation(q);
    if (body_) body_->teleport(Pose::of(*transform()));
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    if (!body_) return;
    btRigidBody& b = body_->awake();
    const btVector3 f = toBullet(force);
    // Bullet divides by mass, so the two modes that ignore mass multiply by it beforehand: an
    // acceleration of 3 on mass 2 is applied as force 6.
    switch (mode) {
        case ForceMode::force: return b.applyCentralForce(f);
        case ForceMode::acceleration: return b.applyCentralForce(f * b.getMass());
        case ForceMode::impulse: return b.applyCentralImpulse(f);
        case ForceMode::velocityChange: return b.applyCentralImpulse(f * b.getMass());
    }
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    if (!body_) return;
    btRigidBody& b = body_->awake();
    const btVector3 t = toBullet(torque);
    switch (mode) {
        case ForceMode::force: return b.applyTorque(t);
        // Inertia plays the part that mass has in addForce, so the resulting spin does not depend
        // on it.
        case ForceMode::acceleration: return b.applyTorque(inertiaTimes(b, t));
        case ForceMode::impulse: return b.applyTorqueImpulse(t);
        case ForceMode::velocityChange: return b.applyTorqueImpulse(inertiaTimes(b, t));
    }
}

void Rigidbody::addRelativeTorque(glm::vec3 torque, ForceMode mode) { addTorque(rotation() * torque, mode); }

void Rigidbody::addExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const glm::vec3 centre = this->position();
    const float distance = glm::distance(centre, position);
    if (radius > 0 && distance > radius) return;
    // With force 100 and radius 10, a body 4 away gets 60 and one exactly at the radius gets 0.
    const float strength = radius > 0 ? force * (1 - distance / radius) : force;
    // The modifier lowers the source for the direction only, not for the distance above. A body at
    // the origin, with a blast at (3, 0, 0) and modifier 4, gives (-3, 4, 0), so the push points
    // along (-0.6, 0.8, 0).
    const glm::vec3 away = centre - (position - glm::vec3(0, upwardsModifier, 0));
    const float length = glm::length(away);
    // A body exactly at the lowered source has no direction away from it and is pushed straight
    // up.
    addForce((length > 0 ? away / length : glm::vec3(0, 1, 0)) * strength, mode);
}

}  // namespace hp
