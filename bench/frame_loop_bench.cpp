#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace {

class EmptyTick : public hp::Component {
public:
    void update() override {}
};

// One frame over 10,000 live components whose hooks do nothing. No fixed
// step falls due, so each component takes two calls a frame (update and
// lateUpdate): the figure per call is the frame time over twice the count.
void BM_FrameWithEmptyTicks(benchmark::State& state) {
    hp::Engine engine;
    engine.clock().fixedDeltaTime = 1e6f;
    const int count = static_cast<int>(state.range(0));
    hp::GameObject* root = engine.create("Root");
    for (int i = 0; i < count; ++i) engine.create("C", root)->addComponent<EmptyTick>();
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    state.counters["per_call"] = benchmark::Counter(2.0 * count, benchmark::Counter::kIsIterationInvariantRate |
                                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithEmptyTicks)->Arg(10000);

}  // namespace
