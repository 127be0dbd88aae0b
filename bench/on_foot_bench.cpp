#include <benchmark/benchmark.h>

#include <chrono>

#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "platform/engine.h"
#include "player/HandleShooting.h"
#include "player/InputManager.h"
#include "player/StatesManager.h"

namespace {

using namespace hp;

constexpr int soldierBodies = 20;
constexpr float fixedStep = 0.02f;

// Level 1 on foot with 20 soldiers in a row ahead, the player at a hide point
// with the rifle raised and the trigger held; the magazine is kept full so the
// rifle fires every fireRate for as long as the benchmark runs.
struct FiringOnFoot {
    Engine engine;
    InputManager* input = nullptr;
    StatesManager* states = nullptr;
    HandleShooting* shooting = nullptr;

    FiringOnFoot() {
        Level_Selection::currentLevel = 1;
        Level_Selection::currentMode = 1;
        Level_Selection::CurrentEnemies = soldierBodies;
        engine.scenes().loadNow(4, engine);
        engine.frame(fixedStep);
        GamePlayScript* game = GamePlayScript::Instance();
        for (int i = 1; i < soldierBodies; ++i) game->InstantiateEnemies();
        float x = -19;
        for (GameObject* body : GameObject::findGameObjectsWithTag("EnemyBody"))
            body->transform().setPosition({x += 2, 0, 30});
        input = findObjectOfType<InputManager>();
        states = findObjectOfType<StatesManager>();
        shooting = findObjectOfType<HandleShooting>();
        input->aim(true);
        input->isShoot(true);
        for (int i = 0; i < 100; ++i) step();  // effects of earlier shots come and go: a steady state
    }
    void step() {
        HandleShooting::curBullets[0] = 30;
        engine.frame(fixedStep);
    }
};

// A whole step of the level: one fixed step (every component's fixed tick,
// physics) and the frame around it (frame ticks, animation, IK, removals).
void BM_OnFootWholeStep(benchmark::State& state) {
    FiringOnFoot level;
    for (auto _ : state) level.step();
    state.counters["bodies"] = static_cast<double>(GameObject::findGameObjectsWithTag("EnemyBody").size());
}
BENCHMARK(BM_OnFootWholeStep);

// The player's own fixed ticks in that step: ground test, input and look ray,
// aim marking and the rifle's fire with its shot resolution.
void BM_OnFootPlayerFixedTicks(benchmark::State& state) {
    FiringOnFoot level;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        level.states->fixedUpdate();
        level.input->fixedUpdate();
        level.shooting->fixedUpdate();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        level.step();  // the rest of the step, so effects and removals keep their pace
    }
}
BENCHMARK(BM_OnFootPlayerFixedTicks)->UseManualTime();

}  // namespace
