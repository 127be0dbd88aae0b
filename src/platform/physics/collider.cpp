#include "platform/physics/collider.h"

#include "platform/engine.h"
#include "platform/physics/bullet/collider_proxy.h"
#include "platform/physics/bullet/physics_body.h"
#include "platform/physics/physics_world.h"

namespace hp {

void Collider::onEnable() { Engine::current().service<PhysicsWorld>().addCollider(*this); }

// The engine disables every live component before it destroys it, so this
// is also the way out on destruction.
void Collider::onDisable() {
    if (proxy_) Engine::current().service<PhysicsWorld>().removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!proxy_ || !proxy_->body()) return nullptr;
    return &proxy_->body()->rigidbody();
}

}  // namespace hp
