/*
 * Cycles a shield through a raised phase and a recharge, both driven by update. Shielded starts
 * the cycle by setting isShieldTime, and update ends it once the button's fill reaches 1. Calling
 * Shielded during a cycle cancels it and resets both timers, as does NotShielded.
 */
#include "level/MiniGun.h"

#include "platform/animation/animator.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace hp {

HP_COMPONENT(MiniGun);

namespace {

constexpr float shieldSeconds = 5;
constexpr float rechargeSeconds = 10;

}  // namespace

void MiniGun::reflect(Reflect<MiniGun>& r) {
    r.staticField("isShieldAnim", &MiniGun::isShieldAnim)
        .field("isShieldTime", &MiniGun::isShieldTime)
        .field("disableShieldIn", &MiniGun::disableShieldIn)
        .field("reEnableShield", &MiniGun::reEnableShield)
        .field("ShiledAnim", &MiniGun::ShiledAnim)
        .field("ShieldButton", &MiniGun::ShieldButton)
        .method("Shielded", &MiniGun::Shielded)
        .method("NotShielded", &MiniGun::NotShielded);
}

void MiniGun::start() { isShieldTime = false; }

void MiniGun::Shielded() {
    isShieldTime = !isShieldTime;
    if (isShieldTime) return;
    isShieldAnim = false;
    disableShieldIn = shieldSeconds;
    reEnableShield = 0;
}

void MiniGun::NotShielded() {
    disableShieldIn = shieldSeconds;
    reEnableShield = 0;
    isShieldTime = false;
}

void MiniGun::update() {
    // The animator gets the flag as it stood before this update, so a change made below shows one
    // frame later.
    if (ShiledAnim) ShiledAnim->setBool("isShield", isShieldAnim);
    if (!isShieldTime) return;
    // Counts down from 5 s; once the value is below 0, later updates go to recharge.
    if (disableShieldIn >= 0) {
        isShieldAnim = true;
        disableShieldIn -= Time::deltaTime();
    } else {
        recharge();
    }
}

void MiniGun::recharge() {
    isShieldAnim = false;
    // The charge is a fraction from 0 to 1: a frame of 0.02 s adds 0.002, so a full recharge takes
    // 10 s.
    reEnableShield += Time::deltaTime() / rechargeSeconds;
    if (Image* fill = ShieldButton ? ShieldButton->getComponent<Image>() : nullptr) fill->fillAmount = reEnableShield;
    if (ShieldButton) ShieldButton->interactable = false;
    if (reEnableShield < 1) return;
    // Both timers are reset so that the next cycle begins with a full 5 s and an empty charge.
    disableShieldIn = shieldSeconds;
    reEnableShield = 0;
    isShieldTime = false;
    if (ShieldButton) ShieldButton->interactable = true;
}

}  // namespace hp
