#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <sstream>

#include "bot/AutoPlayer.h"
#include "bot/FootTactics.h"
#include "bot/MenuRoute.h"
#include "bot/VehicleTactics.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/profile_store.h"

namespace {

using namespace hp;

// One headless run of the bot on a fresh in-memory profile, from the start
// scene through the menus; `won` is how far the profile has already come.
bot::LevelReport autoplay(int first, int last, int won) {
    auto profile = ProfileStore::inMemory();
    profile->setInt("levels", won);
    Engine engine(std::move(profile));
    engine.random().seed(1);
    Console console(engine, 1.0f / 60);
    bot::BotConsole door(console);
    bot::AutoPlayOptions options;
    options.firstLevel = first;
    options.lastLevel = last;
    std::ostringstream progress;
    return bot::AutoPlayer(door, options, progress).run();
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Level 1 on foot, menus included: how many times faster than real time it plays.
void BM_AutoplayLevel1(benchmark::State& state) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bot::LevelReport report = autoplay(1, 1, 0);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += report.rows().front().gameSeconds;
        if (report.won() != 1) state.SkipWithError("the bot did not win level 1");
    }
    state.counters["timesRealTime"] = gameSeconds / wallSeconds;
    state.counters["gameSecondsPerLevel"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutoplayLevel1)->Unit(benchmark::kMillisecond);

// One level's fight alone, from its first frame to its end panel, the level already loaded.
template <class Tactics>
void fight(benchmark::State& state, int level, const std::function<Tactics(bot::BotConsole&)>& tactics) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto profile = ProfileStore::inMemory();
        profile->setInt("levels", level - 1);
        Engine engine(std::move(profile));
        engine.random().seed(1);
        Console console(engine, 1.0f / 60);
        bot::BotConsole door(console);
        bot::MenuRoute menus(door);
        door.send({{"op", "load"}, {"scene", 0}});
        menus.toMainMenu();
        menus.toBriefing(level);
        menus.startLevel();
        const double before = door.gameTime();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        tactics(door).play();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += door.gameTime() - before;
    }
    state.counters["timesRealTime"] = gameSeconds / wallSeconds;
}

void BM_FootTacticsLevel1Fight(benchmark::State& state) {
    fight<bot::FootTactics>(state, 1, [](bot::BotConsole& door) { return bot::FootTactics(door, 1, 1.0f / 60); });
}
BENCHMARK(BM_FootTacticsLevel1Fight)->Unit(benchmark::kMillisecond);

void BM_VehicleTacticsLevel3Fight(benchmark::State& state) {
    fight<bot::VehicleTactics>(state, 3, [](bot::BotConsole& door) { return bot::VehicleTactics(door, 1); });
}
BENCHMARK(BM_VehicleTacticsLevel3Fight)->Unit(benchmark::kMillisecond);

// All twenty levels in one process (every level unlocked): each level's speed
// as the report's wall-clock column gives it (its menus, load and fight) and
// with the fight alone (from its first frame to its end panel), the slowest
// of each, the share of the wall-clock time outside the fights, and the peak
// resident memory.
void BM_AutoplayAllLevels(benchmark::State& state) {
    int won = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    double fightSeconds = 0;
    double slowest = 0;
    double slowestFight = 0;
    const auto slower = [](double& slowestSoFar, double timesRealTime) {
        if (slowestSoFar == 0 || timesRealTime < slowestSoFar) slowestSoFar = timesRealTime;
    };
    for (auto _ : state) {
        const bot::LevelReport report = autoplay(1, 20, 20);
        won = report.won();
        gameSeconds = wallSeconds = fightSeconds = slowest = slowestFight = 0;
        for (const bot::LevelRow& row : report.rows()) {
            const double wall = std::max<double>(row.wallMilliseconds, 1) / 1000.0;
            const double fight = std::max<double>(row.fightWallMicroseconds, 1) / 1e6;
            gameSeconds += row.gameSeconds;
            wallSeconds += wall;
            fightSeconds += fight;
            slower(slowest, row.gameSeconds / wall);
            slower(slowestFight, row.gameSeconds / fight);
            const std::string level = "level" + std::to_string(row.level);
            state.counters[level + "TimesRealTime"] = row.gameSeconds / wall;
            state.counters[level + "FightTimesRealTime"] = row.gameSeconds / fight;
        }
    }
    state.counters["levelsWon"] = won;
    state.counters["gameSeconds"] = gameSeconds;
    state.counters["timesRealTime"] = gameSeconds / wallSeconds;
    state.counters["slowestLevelTimesRealTime"] = slowest;
    state.counters["slowestFightTimesRealTime"] = slowestFight;
    state.counters["outsideFightShare"] = 1 - fightSeconds / wallSeconds;
    state.counters["peakRssMB"] = peakResidentMegabytes();
}
BENCHMARK(BM_AutoplayAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
