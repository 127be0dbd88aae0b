/*
 * Polls the vehicle's health each frame, first for a failed level and then for the bar. The bar is
 * optional; the failure check runs without it.
 */
#include "level/VehiclePlayer.h"

#include "level/GamePlayScript.h"
#include "platform/game_math.h"
#include "platform/time.h"
#include "platform/ui/image.h"

namespace hp {

HP_COMPONENT(VehiclePlayer);

void VehiclePlayer::reflect(Reflect<VehiclePlayer>& r) {
    r.field("PlayerHealth", &VehiclePlayer::PlayerHealth).field("health", &VehiclePlayer::health);
}

void VehiclePlayer::update() {
    // Every frame while destroyed; the level controller fails the level once.
    if (PlayerHealth <= 0)
        if (GamePlayScript* level = GamePlayScript::Instance()) level->Levelfail();
    if (!health) return;
    const float h = PlayerHealth / 100;
    // At health 70 a full bar eases from 1 toward 0.7. A bar already below h is not raised; the
    // marker is shown instead.
    if (health->fillAmount >= h) {
        health->fillAmount = lerp(health->fillAmount, h, 2 * Time::deltaTime());
    } else if (GameObject* body = gameObject()->child(1)) {
        if (GameObject* marker = body->child(3)) marker->setActive(true);
    }
}

}  // namespace hp
