/*
 * Schedules late arrivals when the component starts. Each flag leads to a delayed call by name,
 * EDrone to ED and EDrone's counterpart Evehicle to EV, so those strings must match the names in
 * reflect.
 */
#include "level/InvokeEnemies.h"

#include "platform/engine.h"
#include "platform/random.h"

namespace hp {

HP_COMPONENT(InvokeEnemies);

namespace {

// Float bounds give a fractional delay, drawn separately for the drone and the vehicles.
float arrivalDelay() { return Random::range(5.0f, 10.0f); }

}  // namespace

void InvokeEnemies::reflect(Reflect<InvokeEnemies>& r) {
    r.field("isEnemyDrone", &InvokeEnemies::isEnemyDrone)
        .field("isEnemyVehicle", &InvokeEnemies::isEnemyVehicle)
        .field("DronePrefab", &InvokeEnemies::DronePrefab)
        .method("EDrone", &InvokeEnemies::EDrone)
        .method("Evehicle", &InvokeEnemies::Evehicle)
        .method("ED", &InvokeEnemies::ED)
        .method("EV", &InvokeEnemies::EV);
}

void InvokeEnemies::start() {
    if (isEnemyDrone) EDrone();
    if (isEnemyVehicle) Evehicle();
}

void InvokeEnemies::EDrone() { invoke("ED", arrivalDelay()); }

void InvokeEnemies::Evehicle() { invoke("EV", arrivalDelay()); }

void InvokeEnemies::ED() {
    if (DronePrefab)
        instantiate(*DronePrefab, DronePrefab->transform().position(), DronePrefab->transform().rotation());
}

void InvokeEnemies::EV() {
    // The vehicles already exist in the scene as child 1; without that child nothing happens.
    if (GameObject* group = gameObject()->child(1)) group->setActive(true);
}

}  // namespace hp
