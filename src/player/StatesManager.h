#pragma once
#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// The player's shared state, written by the input side and read by the
// shooting, movement and IK components.
class StatesManager : public Component {
public:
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

    static void reflect(Reflect<StatesManager>& r);
};

}  // namespace hp
