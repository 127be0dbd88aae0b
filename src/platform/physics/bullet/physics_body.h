#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/pose.h"
#include "platform/physics/rigidbody_constraints.h"

namespace hp {

class ColliderProxy;
class Rigidbody;

// The Bullet side of one simulated Rigidbody: a rigid body whose compound
// shape holds the solid colliders of the body's object and its children.
class PhysicsBody {
public:
    PhysicsBody(Rigidbody& rigidbody, btDynamicsWorld& world);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Rigidbody& rigidbody() const { return rigidbody_; }
    const btRigidBody& bullet() const { return *body_; }
    // The body with the component's current fields applied.
    btRigidBody& updated();
    // The same, woken: for code that pushes or moves it.
    btRigidBody& awake();
    bool asleep() const { return !body_->isActive(); }
    glm::vec3 velocityBeforeStep() const { return velocityBeforeStep_; }

    const std::vector<ColliderProxy*>& colliders() const { return colliders_; }
    void attach(ColliderProxy& collider) { colliders_.push_back(&collider); }
    void detach(ColliderProxy& collider);

    void addChild(btCollisionShape& shape, const Pose& local);
    void removeChild(btCollisionShape& shape);
    void moveChild(btCollisionShape& shape, const Pose& local);

    // Before a step: take the fields, and the transform where code moved it.
    void follow();
    void rememberVelocity();
    // After a step: a simulated body moves its transform.
    void writeBack();
    void teleport(const Pose& pose);

private:
    struct Settings {
        float mass;
        bool isKinematic;
        bool useGravity;
        RigidbodyConstraints constraints;
        int collisionMask;
        bool operator==(const Settings&) const = default;
    };
    Settings wanted() const;
    void apply(const Settings& s);
    void applyMass();
    void applyConstraints();
    void forgetContacts();
    void chooseShape();
    void findPairs();
    void refreshBounds();
    int childIndex(const btCollisionShape& shape) const;

    Rigidbody& rigidbody_;
    btDynamicsWorld& world_;
    btCompoundShape compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<ColliderProxy*> colliders_;
    Settings applied_;
    Pose synced_;  // the transform as last read or written
    std::uint64_t syncedVersion_ = 0;  // its world version then
    glm::vec3 velocityBeforeStep_{0.0f};
};

}  // namespace hp
