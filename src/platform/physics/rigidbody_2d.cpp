/*
 * Ties the Rigidbody2D component to a Box2D body that PhysicsWorld2D creates on enable and removes
 * on disable; without a body, velocity calls use the resting copy.
 */
#include "platform/physics/rigidbody_2d.h"

#include "platform/engine.h"
#include "platform/physics/box2d/body_2d.h"
#include "platform/physics/physics_world_2d.h"

namespace hp {

HP_COMPONENT(Rigidbody2D);

void Rigidbody2D::onEnable() { Engine::current().service<PhysicsWorld2D>().addBody(*this); }

// The engine disables every live component before it destroys it.
void Rigidbody2D::onDisable() {
    // removeBody needs a body to read the velocity from.
    if (body_) Engine::current().service<PhysicsWorld2D>().removeBody(*this);
}

glm::vec2 Rigidbody2D::velocity() const { return body_ ? toGlm(body_->box2d().GetLinearVelocity()) : restingVelocity_; }

void Rigidbody2D::setVelocity(glm::vec2 v) {
    if (!body_) return void(restingVelocity_ = v);
    body_->box2d().SetLinearVelocity(toBox2d(v));
}

}  // namespace hp
