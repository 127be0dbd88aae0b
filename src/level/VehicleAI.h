#pragma once
#include <vector>

#include "level/ArmedEnemy.h"

namespace hp {

// An enemy armed vehicle: its path follower drives it to the firing
// position (a "VehicleAI" volume), where it stops, turns its turret toward
// the player and fires in timed windows. It acts on fixed ticks.
class VehicleAI : public ArmedEnemy {
public:
    std::vector<Ref<Transform>> wheels;
    float wheelsSpeed = 1;  // degrees per fixed tick while driving
    Ref<GameObject> _MiniGun;  // the turret, child 3

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflect<VehicleAI>& r);

protected:
    bool hitsOnFoot() const override { return true; }
    bool hitsVehicle() const override { return true; }
    int overlayFor(bool vehicleHit) const override;
    float vehicleDamage() const override;
    float openTime(int w) const override { return static_cast<float>(w) + 5; }
};

}  // namespace hp
