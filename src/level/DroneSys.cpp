/*
 * Flies a drone between two waypoints and fires on the way. update moves and turns it each frame,
 * while onTriggerEnter, on touching a waypoint, starts the firing cycle and swaps the destination.
 * The level's mode decides both which player it seeks at the start and which kind its shots may
 * hurt.
 */
#include "level/DroneSys.h"

#include "level/Level_Selection.h"
#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/physics/collider.h"
#include "platform/random.h"
#include "platform/time.h"

namespace hp {

HP_COMPONENT(DroneSys);

namespace {

constexpr float flightSpeed = 2;

// Any mode other than 1 counts as the vehicle case.
bool onFoot() { return Level_Selection::currentMode == 1; }

}  // namespace

void DroneSys::reflect(Reflect<DroneSys>& r) {
    reflectShared(r);
    r.field("waypoint1", &DroneSys::waypoint1)
        .field("waypoint2", &DroneSys::waypoint2)
        .field("currentWaypoint", &DroneSys::currentWaypoint);
}

bool DroneSys::hitsOnFoot() const { return onFoot(); }

bool DroneSys::hitsVehicle() const { return !onFoot(); }

float DroneSys::vehicleDamage() const { return Random::range(0.25f, 0.75f); }

void DroneSys::start() {
    Player = GameObject::findWithTag(onFoot() ? "Player" : "VehiclePlayer");
    setUp();
    const std::vector<GameObject*> waypoints = GameObject::findGameObjectsWithTag("DroneWaypoint");
    // With fewer than two tagged objects the waypoints keep the values they already had.
    if (waypoints.size() >= 2) {
        waypoint1 = &waypoints[0]->transform();
        waypoint2 = &waypoints[1]->transform();
    }
    currentWaypoint = waypoint1;
}

void DroneSys::update() {
    const float dt = Time::deltaTime();
    keepHealth();
    if (Player) turn(*transform(), Player->transform().position(), dt);
    // Scaling by dt keeps the speed at 2 units per second: a frame of 0.02 s moves 0.04.
    // moveTowards stops at the waypoint and does not overshoot.
    if (currentWaypoint)
        transform()->setPosition(moveTowards(transform()->position(), currentWaypoint->position(), flightSpeed * dt));
    if (isAtPos) fireOneShot();
}

void DroneSys::onTriggerEnter(Collider& other) {
    if (!other.gameObject()->compareTag("DroneWaypoint")) return;
    startShootingCycle();
    // Leaving waypoint1 leads to waypoint2; touching any other waypoint leads back to waypoint1.
    currentWaypoint = other.transform() == waypoint1.get() ? waypoint2 : waypoint1;
}

}  // namespace hp
