#pragma once
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/ui/image.h"

namespace hp {


// The player's own vehicle in mode 2: its health, the HUD bar that drains
// toward it, and the failed level once it is destroyed.
class VehiclePlayer : public Component {
public:
    float PlayerHealth = 100;
    Ref<Image> health;  // the HUD health bar

    void update() override;

    static void reflect(Reflect<VehiclePlayer>& r);
};

}  // namespace hp
