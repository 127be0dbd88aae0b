#pragma once
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace hp {

// An enemy armed vehicle. For now it holds what the player's shots read and write:
// its health, its floating health display and the explosion placed when it
// is destroyed; its flight and fire come with the enemies.
class VehicleAI : public Component {
public:
    float Health = 100;
    Ref<GameObject> healthCanvas;
    Ref<GameObject> Explosive;

    static void reflect(Reflect<VehicleAI>& r);
};

}  // namespace hp
