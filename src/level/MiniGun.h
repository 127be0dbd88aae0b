#pragma once
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// The shield of the player's vehicle. For now it holds the shield flag that
// every hit on the vehicle reads; the timed shield comes with the vehicle.
class MiniGun : public Component {
public:
    static inline bool isShieldAnim = false;

    static void reflect(Reflect<MiniGun>& r);
};

}  // namespace hp
