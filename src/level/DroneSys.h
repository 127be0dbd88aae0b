#pragma once
#include "level/ArmedEnemy.h"

namespace hp {

// An enemy drone: flies back and forth between two waypoints, always facing
// its target, and fires in the windows that each waypoint reached opens.
// It acts on frame ticks, so an open window keeps firing through a pause.
class DroneSys : public ArmedEnemy {
public:
    Ref<Transform> waypoint1;
    Ref<Transform> waypoint2;
    Ref<Transform> currentWaypoint;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflect<DroneSys>& r);

protected:
    bool hitsOnFoot() const override;
    bool hitsVehicle() const override;
    int overlayFor(bool vehicleHit) const override { return vehicleHit ? 1 : 0; }
    float vehicleDamage() const override;
    float openTime(int w) const override { return static_cast<float>(w); }
};

}  // namespace hp
