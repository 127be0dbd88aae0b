/*
 * Turns particle strikes into damage, choosing the target's health component by the tag of the
 * object hit. A tagged object without that component is left alone. The on-foot player also gets a
 * death trigger, while the vehicle loses health only when MiniGun's static shield flag is down.
 */
#include "level/ParticleDetection.h"

#include "level/MiniGun.h"
#include "level/VehiclePlayer.h"
#include "platform/animation/animator.h"
#include "platform/game_object.h"
#include "player/PlayerMovement.h"

namespace hp {

HP_COMPONENT(ParticleDetection);

namespace {
constexpr float particleDamage = 10;
}

void ParticleDetection::reflect(Reflect<ParticleDetection>& r) {
    r.field("isDead", &ParticleDetection::isDead);
}

void ParticleDetection::start() { isDead = false; }

void ParticleDetection::onParticleCollision(GameObject& other) {
    if (other.compareTag("Player")) hurtPlayer(other);
    else if (other.compareTag("VehiclePlayer")) hurtVehicle(other);
}

void ParticleDetection::hurtPlayer(GameObject& player) {
    auto* movement = player.getComponent<PlayerMovement>();
    if (!movement) return;
    if (movement->PlayerHealth > 0) movement->PlayerHealth -= particleDamage;
    // Health 10 drops to 0 and fires the trigger in the same strike; isDead then keeps this
    // system's later particles from firing it again.
    if (movement->PlayerHealth <= 0 && !isDead) {
        isDead = true;
        if (auto* controller = player.getComponent<Animator>()) controller->setTrigger("DeadP");
    }
}

void ParticleDetection::hurtVehicle(GameObject& vehicle) {
    auto* health = vehicle.getComponent<VehiclePlayer>();
    if (health && health->PlayerHealth > 0 && !MiniGun::isShieldAnim) health->PlayerHealth -= particleDamage;
}

}  // namespace hp
