#pragma once
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/animation/animator.h"
#include "platform/ui/button.h"

namespace hp {


// The shield of the player's vehicle, behind a HUD button: 5 s up, then 10 s
// of recharge with the button off; a second press during the 5 s cancels it
// and leaves it ready at once. While it is up no enemy damages the vehicle.
class MiniGun : public Component {
public:
    // Not reset by a level start; a new shield sets it only when used.
    static inline bool isShieldAnim = false;

    bool isShieldTime = false;  // a use in progress: active or recharging
    float disableShieldIn = 5;  // seconds of shield left
    float reEnableShield = 0;   // recharge, 0 to 1
    Ref<Animator> ShiledAnim;   // bool "isShield"
    Ref<Button> ShieldButton;

    void start() override;
    void update() override;
    void Shielded();
    void NotShielded();

    static void reflect(Reflect<MiniGun>& r);

private:
    void recharge();
};

}  // namespace hp
