#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine.h"
#include "platform/physics/query_triggers.h"
#include "platform/physics/raycast_hit.h"

class btDynamicsWorld;

namespace hp {

class Collider;
class ColliderProxy;
class ContactTracker;
class GameDynamicsWorld;
class NearestRayWalk;
class PhysicsBody;
class Rigidbody;
struct ContactEvent;

// The engine's 3D physics: after every fixed tick it carries code moves
// into Bullet, steps it by the fixed step, moves simulated objects, and then
// tells both sides of every new trigger overlap and collision.
class PhysicsWorld final : public Service {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& rigidbody);
    void removeBody(Rigidbody& rigidbody);

    bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);
    std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);
    std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, int layerMask, QueryTriggerInteraction triggers);
    // Carries transforms moved by code into the physics now instead of at the next step.
    void syncTransforms();

    // For measuring against Bullet itself.
    btDynamicsWorld* bulletWorld();

private:
    void step(float dt);
    void deliverContacts();
    void deliver(const ContactEvent& e);
    void rehome(Collider& collider);
    PhysicsBody* nearestBody(GameObject* object) const;

    std::unique_ptr<GameDynamicsWorld> world_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<NearestRayWalk> nearestRays_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<ContactEvent> pending_;
};

}  // namespace hp
