#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/rigidbody_constraints.h"
#include "platform/reflect.h"

namespace hp {

class PhysicsBody;

// Makes its object a simulated body. Field changes take effect at the next
// fixed step, or at once before any force or velocity call. Drag slows the
// body by v <- v / (1 + drag * step) each fixed step. A body left alone
// below 0.05 m/s and 0.05 rad/s for sleepDelay seconds sleeps until
// something disturbs it. The body meets only colliders whose object's layer
// is in its collisionMask, and another body only if each one's layer is in
// the other's mask (its layer being its own object's); the mask and layers
// are read when two things come near. The centre of mass is the object's
// origin.
class Rigidbody final : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float sleepDelay = 2.0f;
    int collisionMask = ~0;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::none;

    static void reflect(Reflect<Rigidbody>& r) {
        r.field("mass", &Rigidbody::mass)
            .field("drag", &Rigidbody::drag)
            .field("angularDrag", &Rigidbody::angularDrag)
            .field("sleepDelay", &Rigidbody::sleepDelay)
            .field("collisionMask", &Rigidbody::collisionMask)
            .field("useGravity", &Rigidbody::useGravity)
            .field("isKinematic", &Rigidbody::isKinematic)
            .field("constraints", &Rigidbody::constraints);
    }

    void onEnable() override;
    void onDisable() override;

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(glm::vec3 w);
    glm::vec3 position() const;
    void setPosition(glm::vec3 p);
    glm::quat rotation() const;
    void setRotation(glm::quat q);

    // Forces do nothing while the body is not simulated (disabled, inactive).
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::force);
    void addRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::force);
    // A push away from `position`, fading to nothing at `radius` (0: no
    // fading); its direction is taken from `upwardsModifier` below the
    // explosion, which lifts what it throws.
    void addExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::force);

private:
    friend class PhysicsWorld;
    PhysicsBody* body_ = nullptr;
    // Kept while not simulated, so turning a body off and on keeps its motion.
    glm::vec3 restingVelocity_{0.0f};
    glm::vec3 restingAngularVelocity_{0.0f};
};

}  // namespace hp
