#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace {

class EmptyTick : public hp::Component {
public:
    void update() override {}
};

// One frame over 10,000 live components whose frame tick does nothing; the
// figure per tick is the frame time divided by the component count.
void BM_FrameWithEmptyTicks(benchmark::State& state) {
    hp::Engine engine;
    const int count = static_cast<int>(state.range(0));
    hp::GameObject* root = engine.create("Root");
    for (int i = 0; i < count; ++i) engine.create("C", root)->addComponent<EmptyTick>();
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithEmptyTicks)->Arg(10000);

}  // namespace
