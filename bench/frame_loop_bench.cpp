#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace {

class EmptyTick : public hp::Component {
public:
    void update() override {}
};

// One frame over 10,000 live components whose update does nothing. No fixed
// step falls due, and the hooks they do not override are never called, so
// each component takes one call a frame: the figure per call is the frame
// time over the count.
void BM_FrameWithEmptyTicks(benchmark::State& state) {
    hp::Engine engine;
    engine.clock().fixedDeltaTime = 1e6f;
    const int count = static_cast<int>(state.range(0));
    hp::GameObject* root = engine.create("Root");
    for (int i = 0; i < count; ++i) engine.create("C", root)->addComponent<EmptyTick>();
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    state.counters["per_call"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithEmptyTicks)->Arg(10000);

class NoFrameHooks : public hp::Component {
public:
    void start() override {}
};

// A frame over 10,000 live components that override no frame hook: the
// engine's own cost of a frame with nothing to do.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    hp::Engine engine;
    engine.clock().fixedDeltaTime = 1e6f;
    hp::GameObject* root = engine.create("Root");
    for (int i = 0; i < state.range(0); ++i) engine.create("C", root)->addComponent<NoFrameHooks>();
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000);

}  // namespace
