/*
 * Times the profile store's reads, writes, flushes and idle ticks, so that the cost of memory work
 * can be told apart from that of file work. The get and set runs use an in-memory store filled
 * with 1000 keys, while the flush and tick runs use a real file in a scratch folder. Both file
 * runs also compare the store's write counter with what they expect and report an error on a
 * mismatch.
 */
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/profile_store.h"

namespace {

namespace fs = std::filesystem;
using hp::ProfileStore;

// A real file in a folder of its own, removed afterwards.
struct ScratchProfile {
    ScratchProfile() {
        std::string pattern = (fs::temp_directory_path() / "hp-profile-bench-XXXXXX").string();
        // mkdtemp fills in the X's of the pattern in place. The folder is recorded only on
        // success, so the destructor removes nothing but a folder made here.
        if (mkdtemp(pattern.data())) dir = pattern;
        store = ProfileStore::openFile(dir / "prefs.db");
    }
    ~ScratchProfile() {
        // Members outlive the destructor's body, so the store is released by hand before its
        // folder is deleted.
        store.reset();
        if (!dir.empty()) fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<ProfileStore> store;
};

std::vector<std::string> keys(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("settings.key" + std::to_string(i));
    return out;
}

std::unique_ptr<ProfileStore> filledInMemory(const std::vector<std::string>& names) {
    auto store = ProfileStore::inMemory();
    for (const std::string& name : names) store->setInt(name, 1);
    return store;
}

void profileGetInt(benchmark::State& state) {
    const std::vector<std::string> names = keys(1000);
    auto store = filledInMemory(names);
    const std::string& key = names[500];
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt(key));
}
BENCHMARK(profileGetInt);

void profileSetInt(benchmark::State& state) {
    const std::vector<std::string> names = keys(1000);
    auto store = filledInMemory(names);
    const std::string& key = names[500];
    int value = 0;
    for (auto _ : state) {
        // The count starts at the stored 1, so from the second iteration on each call changes the
        // value.
        store->setInt(key, ++value);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(profileSetInt);

void profileFlush100ChangedKeys(benchmark::State& state) {
    ScratchProfile profile;
    const std::vector<std::string> names = keys(100);
    int round = 0;
    for (auto _ : state) {
        ++round;
        // A new round number gives all 100 keys a changed value, so each flush has something to
        // write.
        for (const std::string& name : names) profile.store->setInt(name, round);
        profile.store->flush();
    }
    if (profile.store->writes() != static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("a flush wrote nothing");
}
BENCHMARK(profileFlush100ChangedKeys)->Unit(benchmark::kMicrosecond);

void profileTickUnchanged(benchmark::State& state) {
    ScratchProfile profile;
    for (const std::string& name : keys(100)) profile.store->setInt(name, 1);
    // Flushing first leaves the ticks nothing pending, and the count taken next leaves this write
    // out.
    profile.store->flush();
    const std::uint64_t before = profile.store->writes();
    for (auto _ : state) profile.store->tick();
    state.counters["writes"] = static_cast<double>(profile.store->writes() - before);
    if (profile.store->writes() != before) state.SkipWithError("an unchanged tick wrote");
}
BENCHMARK(profileTickUnchanged);

}  // namespace
