#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "level/Level_Selection.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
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

double processCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// What the level is about to carry: twenty soldiers of sixteen shapes each
// (limbs as capsules) swinging their limbs every frame, and three emitters
// keeping some three hundred particles in the air, in front of the camera.
class Crowd {
public:
    explicit Crowd(Engine& engine) {
        const Camera* camera = Camera::main();
        const Transform* eye = camera ? &camera->gameObject()->transform() : nullptr;
        const glm::vec3 origin = eye ? eye->position() : glm::vec3(0);
        const glm::quat facing = eye ? eye->rotation() : glm::quat(1, 0, 0, 0);
        for (int i = 0; i < 20; ++i) {
            const glm::vec3 ahead{static_cast<float>(i % 5 - 2) * 3.0f, -1.5f, 8.0f + static_cast<float>(i / 5) * 5.0f};
            GameObject* body = engine.create("Soldier" + std::to_string(i));
            body->transform().setPosition(origin + facing * ahead);
            addFigure(engine, *body);
        }
        for (int i = 0; i < 3; ++i) {
            GameObject* sparks = engine.create("Sparks" + std::to_string(i));
            sparks->transform().setPosition(origin + facing * glm::vec3(static_cast<float>(i - 1) * 5.0f, -1, 12));
            auto* emitter = sparks->addComponent<ParticleSystem>();
            emitter->rateOverTime = 100;
            emitter->startLifetime = 1;
            emitter->startSize = 0.3f;
            emitter->startColor = Color{1, 0.7f, 0.2f, 1};
            emitter->play();
        }
    }

    void swing(float t) {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const float angle = std::sin(t * 4.0f + static_cast<float>(i)) * 0.6f;
            limbs_[i]->setLocalRotation(glm::angleAxis(angle, glm::vec3(1, 0, 0)));
        }
    }

private:
    GameObject* part(Engine& engine, GameObject& parent, RendererShape shape, glm::vec3 at, glm::vec3 size) {
        GameObject* o = engine.create("Part", &parent);
        o->transform().setLocalPosition(at);
        auto* renderer = o->addComponent<Renderer>();
        renderer->shape = shape;
        renderer->size = size;
        renderer->material().color = Color{0.35f, 0.4f, 0.3f, 1};
        return o;
    }

    void addFigure(Engine& engine, GameObject& body) {
        using enum RendererShape;
        part(engine, body, box, {0, 1.3f, 0}, {0.5f, 0.6f, 0.3f});
        part(engine, body, sphere, {0, 1.8f, 0}, {0.3f, 0.3f, 0.3f});
        part(engine, body, box, {0, 0.95f, 0}, {0.45f, 0.2f, 0.28f});
        part(engine, body, box, {0.2f, 1.2f, 0.5f}, {0.08f, 0.1f, 0.9f});  // the rifle
        for (const float side : {-1.0f, 1.0f}) {
            GameObject* arm = part(engine, body, capsule, {side * 0.35f, 1.35f, 0}, {0.14f, 0.35f, 0.14f});
            GameObject* forearm = part(engine, *arm, capsule, {0, -0.32f, 0}, {0.12f, 0.32f, 0.12f});
            part(engine, *forearm, box, {0, -0.2f, 0}, {0.1f, 0.12f, 0.06f});
            GameObject* thigh = part(engine, body, capsule, {side * 0.13f, 0.7f, 0}, {0.18f, 0.45f, 0.18f});
            GameObject* shin = part(engine, *thigh, capsule, {0, -0.42f, 0}, {0.15f, 0.42f, 0.15f});
            part(engine, *shin, box, {0, -0.25f, 0.06f}, {0.12f, 0.08f, 0.26f});
            for (GameObject* limb : {arm, forearm, thigh, shin}) limbs_.push_back(&limb->transform());
        }
        part(engine, body, box, {0, 1.55f, -0.2f}, {0.35f, 0.4f, 0.15f});  // the pack
        part(engine, body, cylinder, {0, 1.95f, 0}, {0.32f, 0.08f, 0.32f});  // the helmet's brim
    }

    std::vector<Transform*> limbs_;
};

// Which scene, and for the level scene the level and mode (1 on foot, 2 the
// vehicle) the level select would have chosen.
struct Shown {
    const char* scene;
    int level = 0;
    int mode = 0;
    bool crowded = false;
};

// The busiest scenes there are: a level on foot and one in the vehicle (the
// 3D scene under its HUD, soldiers in it), the store (the most UI), and the
// level with the crowd it is about to carry. Each frame is an engine frame,
// the scene and UI drawn and the picture shown. The frame that follows the
// load is the load's (the renderer builds its states for the scene then), a
// wait the player sees as loading; the play frames after it are measured.
// Reports the 99th percentile and the median of the frame times, and the
// process's CPU time per frame (every thread, the software renderer's too),
// which a busy shared machine disturbs less than the clock.
// bench/render_bench.sh runs these on all cores and on two.
void BM_RenderSceneInWindow(benchmark::State& state, Shown shown) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run it under xvfb-run -a -s \"-screen 0 1280x720x24\"");
        return;
    }
    Engine* engine = nullptr;
    try {
        engine = &windowedEngine();
        if (shown.level > 0) {
            Level_Selection::currentLevel = shown.level;
            Level_Selection::currentMode = shown.mode;
        }
        engine->scenes().loadNow(std::string(shown.scene), *engine);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    FrontEnd& frontEnd = engine->service<FrontEnd>();
    std::optional<Crowd> crowd;
    if (shown.crowded) crowd.emplace(*engine);
    const auto playFrame = [&](int i) {
        frontEnd.takeInput();
        if (crowd) crowd->swing(static_cast<float>(i) / 60);
        engine->frame(1.0f / 60);
        frontEnd.drawFrame();
    };
    playFrame(0);  // the load's frame
    std::vector<double> milliseconds;
    const int shownBefore = frontEnd.framesShown();
    const double cpuBefore = processCpuMilliseconds();
    for (auto _ : state) {
        for (int i = 0; i < framesPerRun; ++i) {
            const auto start = std::chrono::steady_clock::now();
            playFrame(i);
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    const double cpuPerFrame = (processCpuMilliseconds() - cpuBefore) / static_cast<double>(milliseconds.size());
    std::ranges::sort(milliseconds);
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["cpu_ms"] = cpuPerFrame;
    state.counters["frames"] = static_cast<double>(milliseconds.size());
    state.counters["drawn"] = frontEnd.framesShown() - shownBefore;  // frames like the last are not drawn again
}
BENCHMARK_CAPTURE(BM_RenderSceneInWindow, LevelOnFoot, Shown{"Level", 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSceneInWindow, LevelInVehicle, Shown{"Level", 3, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSceneInWindow, Shop, Shown{"Shop"})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSceneInWindow, LevelWithCrowd, Shown{"Level", 1, 1, true})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
