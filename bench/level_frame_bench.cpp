#include <benchmark/benchmark.h>

#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "platform/engine.h"

namespace {

using namespace hp;

constexpr int soldierBodies = 20;
constexpr float frameTime = 1.0f / 60;

// The real level scene, level 1 on foot, with 20 soldier bodies standing in a
// row across the field: the controller finds bodies every frame, so it
// neither spawns nor completes, and only counts and keeps the timer.
struct PlayedLevel {
    Engine engine;
    GamePlayScript* game = nullptr;

    PlayedLevel() {
        Level_Selection::currentLevel = 1;
        Level_Selection::currentMode = 1;
        Level_Selection::CurrentEnemies = soldierBodies;
        engine.scenes().loadNow(4, engine);
        engine.frame(frameTime);  // the first frame brings the first soldier
        game = GamePlayScript::Instance();
        for (int i = 1; i < soldierBodies; ++i) game->InstantiateEnemies();
        float x = -19;
        for (GameObject* body : GameObject::findGameObjectsWithTag("EnemyBody"))
            body->transform().setPosition({x += 2, 0, 30});
        engine.frame(frameTime);
    }
};

// The controller's own frame tick: timer text and the count of bodies by tag.
void BM_LevelControllerFrameTick(benchmark::State& state) {
    PlayedLevel level;
    for (auto _ : state) level.game->update();
    state.counters["bodies"] = GamePlayScript::currentEnemies;
}
BENCHMARK(BM_LevelControllerFrameTick);

// A whole engine frame of the same level, physics and every component included.
void BM_LevelWholeFrame(benchmark::State& state) {
    PlayedLevel level;
    for (auto _ : state) level.engine.frame(frameTime);
    state.counters["bodies"] = GamePlayScript::currentEnemies;
}
BENCHMARK(BM_LevelWholeFrame);

}  // namespace
