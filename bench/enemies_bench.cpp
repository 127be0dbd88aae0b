#include <benchmark/benchmark.h>

#include <vector>

#include "level/DroneSys.h"
#include "level/EnemyBehavior.h"
#include "level/GamePlayScript.h"
#include "level/InvokeEnemies.h"
#include "level/Level_Selection.h"
#include "level/VehicleAI.h"
#include "level/VehiclePlayer.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "player/PlayerMovement.h"

namespace {

using namespace hp;

constexpr int soldierCount = 20;
constexpr float fixedStep = 0.02f;

// Lets a second of game time pass outside the timing: the visual bullets remove themselves.
void settle(Engine& engine, benchmark::State& state) {
    state.PauseTiming();
    for (int f = 0; f < 3; ++f) engine.frame(0.34f);
    state.ResumeTiming();
}

// The real level scene, level 1 on foot, with 20 soldiers in a row across the
// field, all alerted and with their firing windows held open.
struct SoldiersFiring {
    Engine engine;
    std::vector<EnemyBehavior*> soldiers;
    PlayerMovement* player = nullptr;

    SoldiersFiring() {
        Level_Selection::currentLevel = 1;
        Level_Selection::currentMode = 1;
        Level_Selection::CurrentEnemies = soldierCount;
        engine.scenes().loadNow(4, engine);
        engine.frame(fixedStep);
        GamePlayScript* game = GamePlayScript::Instance();
        while (static_cast<int>(findObjectsOfType<EnemyBehavior>().size()) < soldierCount) game->InstantiateEnemies();
        engine.frame(fixedStep);
        float x = -19;
        for (EnemyBehavior* soldier : findObjectsOfType<EnemyBehavior>()) {
            soldier->transform()->setPosition({x += 2, 0, 20});
            soldiers.push_back(soldier);
        }
        player = findObjectOfType<PlayerMovement>();
        EnemyBehavior::IsPlayerFiring = true;
        engine.frame(fixedStep);  // everyone runs the alert reaction
        hold();
    }
    void hold() {
        player->PlayerHealth = 100;
        for (EnemyBehavior* soldier : soldiers) soldier->PlayAnim();
    }
};

// The soldiers' share of one fixed step: 20 sight lines, facings and shots.
void BM_FixedStepTwentySoldiersFiring(benchmark::State& state) {
    SoldiersFiring level;
    int steps = 0;
    for (auto _ : state) {
        for (EnemyBehavior* soldier : level.soldiers) soldier->fixedUpdate();
        level.hold();
        if (++steps % 50 == 0) settle(level.engine, state);
    }
    state.counters["soldiers"] = static_cast<double>(level.soldiers.size());
}
BENCHMARK(BM_FixedStepTwentySoldiersFiring);

// A whole engine frame of one fixed step in the same level: physics, animation and every component.
void BM_WholeFixedStepFrameTwentySoldiersFiring(benchmark::State& state) {
    SoldiersFiring level;
    for (auto _ : state) {
        level.engine.frame(fixedStep);
        level.hold();
    }
}
BENCHMARK(BM_WholeFixedStepFrameTwentySoldiersFiring);

// A vehicle level with its drone and both armed vehicles at their firing positions, windows open.
struct DronesAndVehicles {
    Engine engine;
    std::vector<VehicleAI*> vehicles;
    std::vector<DroneSys*> drones;
    VehiclePlayer* player = nullptr;

    DronesAndVehicles() {
        Level_Selection::currentLevel = 8;
        Level_Selection::currentMode = 2;
        Level_Selection::CurrentEnemies = 1;
        engine.scenes().loadNow(4, engine);
        engine.frame(fixedStep);
        Time::setTimeScale(1);  // past the opening camera
        for (InvokeEnemies* arrivals : findObjectsOfType<InvokeEnemies>()) {
            arrivals->ED();
            arrivals->EV();
        }
        engine.frame(fixedStep);
        vehicles = findObjectsOfType<VehicleAI>();
        drones = findObjectsOfType<DroneSys>();
        player = findObjectOfType<VehiclePlayer>();
        hold();
    }
    void hold() {
        player->PlayerHealth = 100;
        for (VehicleAI* v : vehicles) v->isAtPos = true;
        for (DroneSys* d : drones) d->isAtPos = true;
    }
};

// The drones' and vehicles' share of one fixed step (a drone acts once per frame, taken here once per step).
void BM_FixedStepDronesAndVehiclesFiring(benchmark::State& state) {
    DronesAndVehicles level;
    int steps = 0;
    for (auto _ : state) {
        for (VehicleAI* v : level.vehicles) v->fixedUpdate();
        for (DroneSys* d : level.drones) d->update();
        level.hold();
        if (++steps % 50 == 0) settle(level.engine, state);
    }
    state.counters["vehicles"] = static_cast<double>(level.vehicles.size());
    state.counters["drones"] = static_cast<double>(level.drones.size());
}
BENCHMARK(BM_FixedStepDronesAndVehiclesFiring);

void BM_WholeFixedStepFrameDronesAndVehicles(benchmark::State& state) {
    DronesAndVehicles level;
    for (auto _ : state) {
        level.engine.frame(fixedStep);
        level.hold();
    }
}
BENCHMARK(BM_WholeFixedStepFrameDronesAndVehicles);

}  // namespace
