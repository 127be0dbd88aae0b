#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine.h"
#include "platform/physics/raycast_hit_2d.h"

class b2World;

namespace hp {

class Body2D;
class Collider2D;
class ColliderProxy2D;
class ContactCollector2D;
class Rigidbody2D;
struct ContactEvent2D;

// The engine's 2D physics (Box2D), stepped after every fixed tick like the
// 3D world; new contacts go to CollisionListener2D components on both sides.
class PhysicsWorld2D final : public Service {
public:
    explicit PhysicsWorld2D(Engine& engine);
    ~PhysicsWorld2D() override;

    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void addBody(Rigidbody2D& rigidbody);
    void removeBody(Rigidbody2D& rigidbody);

    RaycastHit2D raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask);

private:
    void step(float dt);
    void deliverContacts();
    void rehome(Collider2D& collider);
    Body2D* nearestBody(GameObject* object) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactCollector2D> contacts_;
    std::vector<std::unique_ptr<Body2D>> bodies_;
    std::vector<std::unique_ptr<ColliderProxy2D>> colliders_;
    std::vector<ContactEvent2D> pending_;
};

}  // namespace hp
