#pragma once
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// The player's own vehicle in mode 2. For now it holds its health; the
// health bar and the failure come with the vehicle.
class VehiclePlayer : public Component {
public:
    float PlayerHealth = 100;

    static void reflect(Reflect<VehiclePlayer>& r);
};

}  // namespace hp
