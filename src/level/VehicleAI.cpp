/*
 * Runs an enemy vehicle through two phases on fixed ticks, split by isAtPos. While it is false the
 * wheels turn; once a "VehicleAI" trigger is entered, each tick calls fireOneShot instead. Health
 * upkeep and turret aiming go on in both phases.
 */
#include "level/VehicleAI.h"

#include "level/Level_Selection.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/collider.h"
#include "platform/random.h"
#include "platform/time.h"

namespace hp {

HP_COMPONENT(VehicleAI);

void VehicleAI::reflect(Reflect<VehicleAI>& r) {
    reflectShared(r);
    r.field("wheels", &VehicleAI::wheels)
        .field("wheelsSpeed", &VehicleAI::wheelsSpeed)
        .field("_MiniGun", &VehicleAI::_MiniGun);
}

// The mode alone decides, whichever target was hit: mode 1 gives 0, mode 2 gives 1.
int VehicleAI::overlayFor(bool) const { return Level_Selection::currentMode - 1; }

float VehicleAI::vehicleDamage() const { return Random::range(1.0f, 2.0f); }

void VehicleAI::start() {
    Player = GameObject::findWithTag("Player");
    _MiniGun = gameObject()->child(3);
    setUp();
}

void VehicleAI::fixedUpdate() {
    keepHealth();
    if (Player && _MiniGun)
        turn(_MiniGun->transform(), Player->transform().position() + glm::vec3(0, 1, 0), Time::deltaTime());
    if (isAtPos) {
        fireOneShot();
        return;
    }
    for (const Ref<Transform>& wheel : wheels)
        if (wheel) wheel->rotate({wheelsSpeed, 0, 0});
}

void VehicleAI::onTriggerEnter(Collider& other) {
    if (!other.gameObject()->compareTag("VehicleAI")) return;
    wheelsSpeed = 0;
    // Nothing here clears this again, so the vehicle does not return to driving.
    isAtPos = true;
    if (auto* follower = getComponent<PathFollower>()) follower->stop();
    startShootingCycle();
}

}  // namespace hp
