#include <benchmark/benchmark.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <thread>

#include "platform/console.h"
#include "platform/engine.h"

namespace {

// One console line of N megabytes through a pipe, read, parsed and answered.
// The time per byte stays flat as the line grows when reading is linear.
void BM_ConsoleLongLine(benchmark::State& state) {
    const std::size_t megabytes = static_cast<std::size_t>(state.range(0));
    const std::string line = R"({"op":"time","pad":")" + std::string(megabytes << 20, 'x') + "\"}\n";
    hp::Engine engine;
    for (auto _ : state) {
        int ends[2];
        if (::pipe(ends) != 0) return state.SkipWithError("no pipe");
        std::thread writer([&] {
            for (std::size_t sent = 0; sent < line.size();) {
                const ssize_t n = ::write(ends[1], line.data() + sent, line.size() - sent);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(ends[1]);
        });
        std::ostringstream out;
        hp::runConsole(engine, ends[0], out, 1.0f / 60.0f);
        writer.join();
        ::close(ends[0]);
        if (out.str().find("\"ok\":true") == std::string::npos) return state.SkipWithError("no answer");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_ConsoleLongLine)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
