#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "render/front_end.h"

namespace {

using namespace hp;

constexpr int framesPerRun = 300;

// The busiest scene there is, the level, in a 1280x720 window: each frame is
// an engine frame, the scene and UI drawn and the picture shown. Vsync is off
// so the figure is the work of a frame, not the display's rate. Reports the
// 99th percentile and the median of the frame times.
void BM_RenderLevelInWindow(benchmark::State& state) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run it under xvfb-run -a -s \"-screen 0 1280x720x24\"");
        return;
    }
    Engine engine;
    FrontEnd& frontEnd = engine.service<FrontEnd>();
    WindowOptions options;
    options.vsync = false;
    options.generatedDir = WindowOptions::defaultGeneratedDir();
    try {
        frontEnd.open(options, false);
        engine.scenes().loadNow(std::string("Level"), engine);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    std::vector<double> milliseconds;
    for (auto _ : state) {
        for (int i = 0; i < framesPerRun; ++i) {
            const auto start = std::chrono::steady_clock::now();
            frontEnd.takeInput();
            engine.frame(1.0f / 60);
            frontEnd.drawFrame();
            milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::ranges::sort(milliseconds);
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["frames"] = static_cast<double>(milliseconds.size());
}
BENCHMARK(BM_RenderLevelInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
