#include <benchmark/benchmark.h>

#include <chrono>

#include "camera/mode2Camera.h"
#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "player/csBarrelFunction.h"
#include "player/csGun.h"

namespace {

using namespace hp;

constexpr int soldierBodies = 20;
constexpr float fixedStep = 0.02f;

// Level 3 in the vehicle, past its opening camera, with 20 soldiers in a row
// ahead and the fire button held; the magazine never runs out, so the gun
// fires both barrel clusters every MaxFireDelayTime for as long as it runs.
struct FiringFromTheVehicle {
    Engine engine;
    csGun* gun = nullptr;
    csBarrelFunction* barrels = nullptr;

    FiringFromTheVehicle() {
        Level_Selection::currentLevel = 3;
        Level_Selection::currentMode = 2;
        Level_Selection::CurrentEnemies = soldierBodies;
        engine.scenes().loadNow(4, engine);
        engine.frame(fixedStep);
        findObjectOfType<mode2Camera>()->cameraAnim();
        GamePlayScript* game = GamePlayScript::Instance();
        for (int i = 1; i < soldierBodies; ++i) game->InstantiateEnemies();
        float x = -19;
        for (GameObject* body : GameObject::findGameObjectsWithTag("EnemyBody"))
            body->transform().setPosition({x += 2, 0, 30});
        gun = findObjectOfType<csGun>();
        barrels = findObjectOfType<csBarrelFunction>();
        for (int i = 0; i < 5; ++i) engine.frame(fixedStep);
        barrels->Shoot(true);
        for (int i = 0; i < 100; ++i) step();  // effects of earlier shots come and go: a steady state
    }
    void step() {
        gun->BulletAmmo = 0;
        engine.frame(fixedStep);
    }
};

// A whole step of the level: one fixed step (every component's fixed tick,
// physics) and the frame around it (frame ticks, animation, removals).
void BM_VehicleWholeStep(benchmark::State& state) {
    FiringFromTheVehicle level;
    for (auto _ : state) level.step();
    state.counters["bodies"] = static_cast<double>(GameObject::findGameObjectsWithTag("EnemyBody").size());
    state.counters["timeScale"] = Time::timeScale();
}
BENCHMARK(BM_VehicleWholeStep);

// The gun's own fixed tick in that step: the look ray, the aim marking of
// both fire points, and every tenth tick a shot of both with its resolution.
void BM_VehicleGunFixedTick(benchmark::State& state) {
    FiringFromTheVehicle level;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        level.gun->fixedUpdate();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        level.step();
    }
}
BENCHMARK(BM_VehicleGunFixedTick)->UseManualTime();

}  // namespace
