/*
 * Follows energy and the two countdowns, one for the next energy point and one for the next
 * lottery spin, through menus, scene loads, a stopped clock and a restart. The tests seed
 * preferences before loading a scene, let game time pass with seconds(), and compare the stored
 * values with the labels. Time scale is process-wide, so the test that stops it also restores it.
 */
#include <filesystem>
#include <random>

#include "meta_a_session.h"
#include "platform/time.h"

namespace hp::scenario {
namespace {

const std::string waitClock = energyWait + "/Time";
const std::string waitBar = energyWait + "/Fill";

TEST(MetaAEnergy, RegeneratesOnePointPerPeriodWhileLowAndTheMenuPanelCountsDown) {
    MetaSession game;
    game.setPref("energy", 6);
    game.load(1);
    game.seconds(0.25f);  // no countdown stored yet: the first point comes at once
    EXPECT_EQ(game.text(energyLabel), "7");
    // The point just gained started a new 120 s countdown, so one second later 119 s remain.
    game.seconds(1);
    EXPECT_EQ(game.text(waitClock), "01:59");
    EXPECT_EQ(game.fill(waitBar), 0.0f);
    game.seconds(89);
    EXPECT_EQ(game.text(waitClock), "00:30");
    // The bar is empty with 119 s left and half full with 30 s left, so it does not fill evenly
    // over the whole 120 s.
    EXPECT_FLOAT_EQ(game.fill(waitBar), 0.5f);
    // The extra quarter second carries the countdown past zero: the point is added and the clock
    // starts again at 02:00.
    game.seconds(30.25f);
    EXPECT_EQ(game.text(energyLabel), "8");
    EXPECT_EQ(game.text(waitClock), "02:00");
    game.seconds(120.25f);
    EXPECT_EQ(game.pref("energy"), 9);
    EXPECT_FALSE(game.active(energyWait));
    // Long enough for two more periods of 120 s, had regeneration continued.
    game.seconds(300);
    EXPECT_EQ(game.pref("energy"), 9) << "regeneration stops at 9";
}

TEST(MetaAEnergy, BriefingStartSpendsThreeOnceOrOffersEnergy) {
    MetaSession game;
    // Exactly the price of a start, so the balance ends at 0. The second session below has one
    // point less and must be refused without paying.
    game.setPref("energy", 3);
    game.setPref("energyTimer", 100);  // no point regenerated while the test looks
    game.load(3);
    game.frame();
    EXPECT_TRUE(game.click("/Canvas/Start")["clicked"].get<bool>());
    EXPECT_EQ(game.pref("energy"), 0);
    EXPECT_EQ(game.text(energyLabel), "0");
    EXPECT_FALSE(game.interactable("/Canvas/Start"));
    EXPECT_FALSE(game.click("/Canvas/Start")["clicked"].get<bool>());
    EXPECT_EQ(game.pref("energy"), 0) << "a second press pays nothing";
    game.seconds(1);  // the start animation ends by loading the level
    EXPECT_FALSE(game.engine.scenes().failure().has_value());
    EXPECT_EQ(game.run({{"op", "time"}})["sceneIndex"], 4);

    MetaSession poor;
    poor.setPref("energy", 2);
    poor.setPref("energyTimer", 100);
    poor.load(3);
    poor.frame();
    poor.click("/Canvas/Start");
    EXPECT_TRUE(poor.active("/Canvas/EnergyInapp"));
    EXPECT_EQ(poor.pref("energy"), 2);
    EXPECT_TRUE(poor.interactable("/Canvas/Start"));
}

TEST(MetaAEnergy, CountdownsRunAcrossSceneLoadsAndStopAtTimeScaleZero) {
    MetaSession game;
    game.setPref("energy", 5);
    game.setPref("energyTimer", 100);
    game.load("Lottery");
    game.frame();
    game.click("/Canvas/Spin");
    // The spin comes after the lottery's frame, so its 600 s lose only the 20 s spent in the two
    // menus, while the energy countdown also loses that frame.
    EXPECT_EQ(game.pref("reward"), 600);
    game.load(1);
    game.seconds(10);
    game.load(3);
    game.seconds(10);
    EXPECT_EQ(game.pref("reward"), 580);
    EXPECT_EQ(game.text(waitClock), "01:19") << "100 s less 20 s and one frame of the lottery";
    Time::setTimeScale(0);
    game.seconds(30);
    EXPECT_EQ(game.pref("reward"), 580);
    EXPECT_EQ(game.text(waitClock), "01:19");
    // Without this the last 10 s would not count. With it the cooldown goes from 580 to 570 s,
    // shown as 09:30.
    Time::setTimeScale(1);
    game.load("Lottery");
    game.seconds(10);
    EXPECT_EQ(game.text("/Canvas/Cooldown/Bar/Clock"), "09:30");
}

TEST(MetaAEnergy, RestartResumesBothCountdownsFromStoredWholeSeconds) {
    const auto dir = std::filesystem::temp_directory_path() / ("hp-meta-a-" + std::to_string(std::random_device{}()));
    {
        MetaSession first(ProfileStore::openFile(dir / "profile.db"));
        // Below 9, so the energy countdown is running.
        first.setPref("energy", 4);
        first.load(1);
        first.run({{"op", "set"}, {"component", "spinReward"}, {"field", "RewardTime"}, {"value", 37.85}});
        first.run({{"op", "set"}, {"component", "spinReward"}, {"field", "energyTime"}, {"value", 37.85}});
        first.seconds(0.25f);  // 37.6 s left on both
        // Quitting stores the countdowns, and the end of this block closes the first session
        // before the file is opened again.
        first.run({{"op", "quit"}});
    }
    MetaSession second(ProfileStore::openFile(dir / "profile.db"));
    second.load("Lottery");
    // The 37.6 s left are cut to 37, not rounded to 38, and one second later both clocks show 36.
    EXPECT_EQ(second.run({{"op", "get"}, {"component", "spinReward"}, {"field", "RewardTime"}})["value"], 37);
    EXPECT_EQ(second.run({{"op", "get"}, {"component", "spinReward"}, {"field", "energyTime"}})["value"], 37);
    second.seconds(1);
    EXPECT_EQ(second.text("/Canvas/Cooldown/Bar/Clock"), "00:36");
    EXPECT_EQ(second.text(waitClock), "00:36");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hp::scenario
