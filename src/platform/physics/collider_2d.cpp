#include "platform/physics/collider_2d.h"

#include "platform/engine.h"
#include "platform/physics/box2d/body_2d.h"
#include "platform/physics/box2d/collider_proxy_2d.h"
#include "platform/physics/physics_world_2d.h"

namespace hp {

void Collider2D::onEnable() { Engine::current().service<PhysicsWorld2D>().addCollider(*this); }

// The engine disables every live component before it destroys it.
void Collider2D::onDisable() {
    if (proxy_) Engine::current().service<PhysicsWorld2D>().removeCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!proxy_ || !proxy_->body()) return nullptr;
    return &proxy_->body()->rigidbody();
}

}  // namespace hp
