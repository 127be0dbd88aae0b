#pragma once
#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

class Animator;

// The player's shared state: written by the input component and by its own
// fixed tick, read by the shooting, movement and IK components.
class StatesManager : public Component {
public:
    // The ground test looks from knee height down to 0.45 below the feet. A probe
    // from just above the feet would start inside the ground once a crouch has
    // shrunk the capsule above the feet and the body has settled into the ground,
    // and a ray never hits the collider it starts in: the player could not aim again.
    static constexpr float groundProbeLift = 0.5f;
    static constexpr float groundProbeLength = 0.95f;

    bool aiming = false;
    bool walk = false;
    bool shoot = false;
    bool reloading = false;
    bool onGround = false;
    float horizontal = 0;
    float vertical = 0;
    glm::vec3 lookPosition{0.0f};
    glm::vec3 lookHitPosition{0.0f};
    int layerMask = ~0;

    void fixedUpdate() override;
    bool IsOnGround() const;

    static void reflect(Reflect<StatesManager>& r);

private:
    Animator* animator() const;
};

}  // namespace hp
