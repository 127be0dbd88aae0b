/*
 * Checks the timers that regenerate energy and count down to the next reward. The component keeps
 * its countdowns in static fields, counts them down frame by frame and stores them in PlayerPrefs
 * as whole seconds, which is where a new start picks them up. Tests seed the stored values before
 * makeTimers(), since the component reads them and fills in missing balances as soon as it is
 * added.
 */
#include "profile/spinReward.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/engine.h"
#include "platform/player_prefs.h"
#include "platform/profile_store.h"
#include "platform/time.h"

namespace hp {
namespace {

// Quarter seconds add up exactly in float, so countdowns land on whole seconds.
constexpr float quarter = 0.25f;

spinReward* makeTimers(Engine& engine) { return engine.create("Timers")->addComponent<spinReward>(); }

void runSeconds(Engine& engine, float seconds) {
    // The frame count is cut to a whole number, so pass multiples of a quarter second; 119 seconds
    // make 476 frames.
    for (int i = 0; i < static_cast<int>(seconds / quarter); ++i) engine.frame(quarter);
}

// The row of stored zeros matters most: a balance of 0 is a real value and must not be taken for a
// missing one and topped up to the defaults.
TEST(spinReward, FirstRunWritesMissingBalancesOnly) {
    struct Case {
        bool stored;
        int energy, gold, cash;
    };
    for (const Case c : {Case{false, 15, 10, 500}, Case{true, 0, 0, 0}, Case{true, 3, 7, 42}}) {
        Engine engine;
        if (c.stored) {
            PlayerPrefs::setInt("energy", c.energy);
            PlayerPrefs::setInt("gold", c.gold);
            PlayerPrefs::setInt("cash", c.cash);
        }
        makeTimers(engine);
        EXPECT_EQ(PlayerPrefs::getInt("energy"), c.energy);
        EXPECT_EQ(PlayerPrefs::getInt("gold"), c.gold);
        EXPECT_EQ(PlayerPrefs::getInt("cash"), c.cash);
    }
}

TEST(spinReward, RegeneratesOnePointPerPeriodUpToNine) {
    Engine engine;
    PlayerPrefs::setInt("energy", 7);
    makeTimers(engine);
    engine.frame(quarter);  // no countdown stored: the first point comes at once
    EXPECT_EQ(PlayerPrefs::getInt("energy"), 8);
    EXPECT_EQ(PlayerPrefs::getInt("energyTimer"), 120);
    // 119 of the 120 seconds pass, so the stored countdown reads 1 and no point is due yet.
    runSeconds(engine, 119);
    EXPECT_EQ(PlayerPrefs::getInt("energyTimer"), 1);
    runSeconds(engine, 1);
    EXPECT_EQ(PlayerPrefs::getInt("energy"), 8);
    engine.frame(quarter);  // the countdown reached 0: the point lands on the next frame
    EXPECT_EQ(PlayerPrefs::getInt("energy"), 9);
    // Time for five more periods, which must add nothing because regeneration ends at nine.
    runSeconds(engine, 600);
    EXPECT_EQ(PlayerPrefs::getInt("energy"), 9);
    EXPECT_FALSE(spinReward::isEnergyTime);
    EXPECT_EQ(PlayerPrefs::getInt("energyTimer"), 120) << "the next low spell starts a full period";
}

TEST(spinReward, EnergyAboveEightNeitherRegeneratesNorWritesTheTimer) {
    Engine engine;
    PlayerPrefs::setInt("energy", 9);
    makeTimers(engine);
    runSeconds(engine, 300);
    EXPECT_EQ(PlayerPrefs::getInt("energy"), 9);
    EXPECT_FALSE(PlayerPrefs::hasKey("energyTimer"));
}

// Both countdowns stand still at time scale 0. At scale 0.5, 20 seconds of frames count as 10,
// which takes the reward from 100 to 90 and the energy timer from 50 to 40.
TEST(spinReward, CountdownsFollowScaledTimeAndStopAtTimeScaleZero) {
    Engine engine;
    PlayerPrefs::setInt("energy", 5);
    PlayerPrefs::setInt("energyTimer", 50);
    makeTimers(engine);
    spinReward::startRewardCountdown(100);
    EXPECT_EQ(PlayerPrefs::getInt("reward"), 100) << "stored as soon as it starts";
    Time::setTimeScale(0);
    runSeconds(engine, 30);
    EXPECT_EQ(PlayerPrefs::getInt("reward"), 100);
    EXPECT_EQ(PlayerPrefs::getInt("energyTimer"), 50);
    Time::setTimeScale(0.5f);
    runSeconds(engine, 20);
    EXPECT_EQ(PlayerPrefs::getInt("reward"), 90);
    EXPECT_EQ(PlayerPrefs::getInt("energyTimer"), 40);
}

// Runs five seconds on a countdown of one. If counting went on past the end, the value would reach
// about -4; it may overshoot by less than one frame.
TEST(spinReward, RewardCountdownStopsAtZero) {
    Engine engine;
    makeTimers(engine);
    spinReward::startRewardCountdown(1);
    runSeconds(engine, 5);
    EXPECT_LE(spinReward::RewardTime, 0);
    EXPECT_GT(spinReward::RewardTime, -quarter) << "no longer counted once at or below 0";
    EXPECT_EQ(PlayerPrefs::getInt("reward"), 0);
}

TEST(spinReward, RestartResumesFromStoredWholeSeconds) {
    // The random part keeps test runs that share the temporary folder from using the same profile.
    const auto dir = std::filesystem::temp_directory_path() / ("hp-spin-" + std::to_string(std::random_device{}()));
    const auto file = dir / "profile.db";
    {
        Engine engine(ProfileStore::openFile(file));
        PlayerPrefs::setInt("energy", 4);
        makeTimers(engine);
        // One quarter-second frame takes 37.85 to 37.6, which is stored as 37 because the fraction
        // is dropped.
        spinReward::RewardTime = 37.85f;
        spinReward::energyTime = 37.85f;
        engine.frame(quarter);
        EXPECT_EQ(PlayerPrefs::getInt("reward"), 37);
        EXPECT_EQ(PlayerPrefs::getInt("energyTimer"), 37);
        // Puts the values on disk before this engine goes away; the second one opens the same file
        // in a scope of its own.
        engine.profile().flush();
    }
    {
        Engine engine(ProfileStore::openFile(file));
        makeTimers(engine);
        // The static field would still hold 37.6 from the first engine, so exactly 37 shows that
        // the value was read back from the profile.
        EXPECT_EQ(spinReward::RewardTime, 37);
        EXPECT_EQ(spinReward::energyTime, 37);
    }
    std::filesystem::remove_all(dir);
}

TEST(spinReward, LaterCopyRemovesItselfAndTheFirstOutlivesItsScene) {
    Engine engine;
    spinReward* first = makeTimers(engine);
    GameObject* copy = engine.create("Copy");
    copy->addComponent<spinReward>();
    // The extra copy needs a frame to disappear, after which the first component must still be the
    // instance.
    engine.frame(quarter);
    EXPECT_EQ(spinReward::Instance(), first);
    EXPECT_EQ(GameObject::find("Copy"), nullptr);
    EXPECT_EQ(first->gameObject()->scene(), &engine.scenes().persistent());
}

}  // namespace
}  // namespace hp
