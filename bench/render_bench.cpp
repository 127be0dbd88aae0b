#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "render/front_end.h"

namespace {

using namespace hp;

constexpr int framesPerRun = 300;

// One engine in one 1280x720 window for every benchmark here: closing the
// display's last connection would let the X server reset under the next one.
// Vsync is off so the figures are the work of a frame, not the display's rate.
Engine& windowedEngine() {
    static const std::unique_ptr<Engine> engine = [] {
        auto e = std::make_unique<Engine>();
        WindowOptions options;
        options.vsync = false;
        options.generatedDir = WindowOptions::defaultGeneratedDir();
        e->service<FrontEnd>().open(options, false);
        return e;
    }();
    return *engine;
}

// The busiest scenes there are: the level (the 3D scene under its HUD) and
// the store (the most UI). Each frame is an engine frame, the scene and UI
// drawn and the picture shown. Reports the 99th percentile and the median of
// the frame times.
void BM_RenderSceneInWindow(benchmark::State& state, const char* scene) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run it under xvfb-run -a -s \"-screen 0 1280x720x24\"");
        return;
    }
    Engine* engine = nullptr;
    try {
        engine = &windowedEngine();
        engine->scenes().loadNow(std::string(scene), *engine);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    FrontEnd& frontEnd = engine->service<FrontEnd>();
    std::vector<double> milliseconds;
    for (auto _ : state) {
        for (int i = 0; i < framesPerRun; ++i) {
            const auto start = std::chrono::steady_clock::now();
            frontEnd.takeInput();
            engine->frame(1.0f / 60);
            frontEnd.drawFrame();
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::ranges::sort(milliseconds);
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["frames"] = static_cast<double>(milliseconds.size());
}
BENCHMARK_CAPTURE(BM_RenderSceneInWindow, Level, "Level")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSceneInWindow, Shop, "Shop")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
