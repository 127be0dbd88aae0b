#pragma once
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// The on-foot player's movement. For now it holds the player's health, which
// enemy fire and explosions lower; movement and cover come with the player.
class PlayerMovement : public Component {
public:
    float PlayerHealth = 100;

    static void reflect(Reflect<PlayerMovement>& r);
};

}  // namespace hp
