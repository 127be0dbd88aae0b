#pragma once
#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/physics/physic_material.h"
#include "platform/reflect.h"

namespace hp {

class Collider;
class Image;
class InputManager;
class Rigidbody;
class StatesManager;

// Moves the player's body by force along the input axes, turns it toward the
// aim while aiming, switches its friction, and shows the player's health.
class PlayerMovement : public Component {
public:
    // Lowered by enemy fire; the enemies handle the death at 0.
    float PlayerHealth = 100;
    Ref<Image> health;

    // With the body's mass of 70 and its ground drag of 4, a force scale of s
    // gives a top speed of about s / 280 metres per second; the multiplier
    // folds that in, so the three speeds read as metres per second.
    float runSpeed = 3;
    float walkSpeed = 1.5f;
    float aimSpeed = 1;
    float speedMultiplier = 280;
    float rotateSpeed = 10;
    float turnSpeed = 8;

    Ref<InputManager> ih;
    Ref<StatesManager> states;
    Ref<Rigidbody> rb;
    Ref<Collider> col;

    void start() override;
    void update() override;
    void fixedUpdate() override;

    float speed();
    void HandleMovemetnt(glm::vec3 h, glm::vec3 v, bool onGround);
    void HandleRotation(glm::vec3 h, glm::vec3 v, bool onGround);

    static void reflect(Reflect<PlayerMovement>& r);

private:
    PhysicMaterial zFriction;
    PhysicMaterial mFriction;
    glm::vec3 lookPosition{0.0f};
    glm::vec3 lookDirection{0.0f};
    glm::vec3 storeDirection{0.0f};
    float horizontal = 0;
    float vertical = 0;

    void showHealth();
    glm::vec3 flat(glm::vec3 v) const { return {v.x, 0, v.z}; }
};

}  // namespace hp
