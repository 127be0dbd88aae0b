#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/player_prefs.h"
#include "platform/profile_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/EnergyPanel.h"
#include "profile/spinReward.h"

namespace {

namespace fs = std::filesystem;
using namespace hp;

fs::path scratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "hp-menu-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
}

// One screen's energy panel: labels, countdown bar and clock, offers.
EnergyPanel makePanel(Engine& engine, int screen) {
    GameObject* canvas = engine.create("Canvas" + std::to_string(screen));
    GameObject* wait = engine.create("EnergyWait", canvas);
    engine.create("Fill", wait)->addComponent<Image>();
    engine.create("Time", wait)->addComponent<Text>();
    return {engine.create("Energy", canvas)->addComponent<Text>(), engine.create("Gold", canvas)->addComponent<Text>(),
            wait, {engine.create("Cash", canvas), engine.create("GoldOffer", canvas), engine.create("EnergyOffer", canvas), {}}};
}

// A menu frame's profile work with both countdowns running on a file-backed
// store: the timer's tick (spin countdown write, energy read, energy
// countdown write), the energy-panel refresh of all four screens (energy read
// twice and the countdown once each) and the store's write-behind tick.
void BM_MenuFrameProfileWork(benchmark::State& state) {
    const fs::path dir = scratchFolder();
    {
        Engine engine(ProfileStore::openFile(dir / "prefs.db"));
        PlayerPrefs::setInt("energy", 5);
        spinReward* timers = engine.create("Timers")->addComponent<spinReward>();
        std::array<EnergyPanel, 4> panels;
        for (int i = 0; i < 4; ++i) panels[i] = makePanel(engine, i);
        engine.frame(1.0f / 60);
        for (auto _ : state) {
            if (spinReward::RewardTime < 1) spinReward::RewardTime = 600;
            if (spinReward::energyTime < 1) spinReward::energyTime = 120;  // no point added: energy stays low
            timers->update();
            for (const EnergyPanel& panel : panels) panel.refresh();
            engine.profile().tick();
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_MenuFrameProfileWork);

}  // namespace
