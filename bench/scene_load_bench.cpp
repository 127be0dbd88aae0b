#include <benchmark/benchmark.h>

#include "level/Level_Selection.h"
#include "platform/engine.h"

namespace {

using namespace hp;

// The level scene for one level: its load, the first frame that brings the
// chosen level's groups in, and its unload by the next scene's load.
void loadLevelScene(benchmark::State& state, int level, int mode) {
    Engine engine;
    Level_Selection::currentLevel = level;
    Level_Selection::currentMode = mode;
    for (auto _ : state) {
        engine.scenes().loadNow("Level", engine);
        engine.frame(1.0f / 60);
        engine.scenes().loadNow("Start", engine);
    }
}

void BM_LoadLevelScene(benchmark::State& state) { loadLevelScene(state, 1, 1); }
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMillisecond);

void BM_LoadLevelSceneVehicle(benchmark::State& state) { loadLevelScene(state, 3, 2); }
BENCHMARK(BM_LoadLevelSceneVehicle)->Unit(benchmark::kMillisecond);

}  // namespace
