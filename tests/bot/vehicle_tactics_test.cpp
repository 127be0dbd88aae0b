#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bot/BotConsole.h"
#include "bot/VehicleTactics.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "profile/spinReward.h"

namespace hp::bot {
namespace {

// Counts the turret's shot sounds: the gun makes one per barrel that fires.
class GunShotCounter : public AudioBackend {
public:
    int gunShots = 0;

    VoiceId play(const AudioClip& clip, float, bool) override {
        if (clip.name == "shot_minigun") ++gunShots;
        return ++voices_;
    }
    void stop(VoiceId) override {}
    bool isPlaying(VoiceId) const override { return false; }
    void setPaused(bool) override {}

private:
    VoiceId voices_ = 0;
};

// A vehicle level loaded with the parameters the level select would set, handed to the tactics at once.
struct VehicleLevel : ::testing::Test {
    Engine engine;
    Console console{engine, 1.0f / 60};
    BotConsole bot{console};
    GunShotCounter* sounds = nullptr;

    void SetUp() override {
        auto counter = std::make_unique<GunShotCounter>();
        sounds = counter.get();
        engine.service<AudioSystem>().setBackend(std::move(counter));
        engine.create("Timers")->addComponent<spinReward>();
    }
    void start(int level, int enemies, float difficulty, float timeLimit) {
        const Json parameters{{"currentLevel", level},   {"currentMode", 2},          {"currentDifficulty", difficulty},
                              {"currentSkybox", 3},      {"CurrentEnemies", enemies}, {"currentTime", timeLimit}};
        for (const auto& [field, value] : parameters.items())
            bot.send({{"op", "set"}, {"component", "Level_Selection"}, {"field", field}, {"value", value}});
        bot.send({{"op", "load"}, {"scene", "Level"}});
    }
    Json controller(const char* field) { return bot.get("GamePlayScript", field); }
};

TEST_F(VehicleLevel, WinsAShortLevelWithEveryStarAndCountsTheGunsShots) {
    constexpr float difficulty = 1;
    start(3, 1, difficulty, 90);
    // The soldiers standing in level 3 and one reinforcement.
    const int enemies = static_cast<int>(bot.find("component", "EnemyBehavior").size()) + 1;
    start(3, enemies, difficulty, 90);
    const LevelTally tally = VehicleTactics(bot, 1).play();

    ASSERT_TRUE(bot.active("/Canvas/CompletePanel"));
    EXPECT_EQ(controller("EnemiesRemainig"), 0);
    EXPECT_EQ(controller("starTimeShot"), 1) << "inside the level time";
    EXPECT_EQ(controller("starHeadShot"), 1);
    EXPECT_GT(bot.get("VehiclePlayer", "PlayerHealth").get<float>(), 0);

    const int barrels = static_cast<int>(bot.get("csGun", "FirePoint").size());
    EXPECT_EQ(tally.shots * barrels, sounds->gunShots) << "every pull the bot counted fired every barrel";
    // A pull strikes with at most both barrels, each taking at most 15 of a soldier's 100.
    const int fewestHits = enemies * 100 / (barrels * 15) + (enemies * 100 % (barrels * 15) ? 1 : 0);
    EXPECT_GE(tally.hits, fewestHits);
    EXPECT_LE(tally.hits, tally.shots);
}

TEST_F(VehicleLevel, KeepsTheShieldUpWhileAnArmedVehicleFiresAtTheHull) {
    start(6, 6, 1.1f, 110);  // level 6's armed vehicle drives up and fires from about 6 s in
    VehicleTactics(bot, 2).play();

    ASSERT_TRUE(bot.active("/Canvas/CompletePanel"));
    // The gun takes the soldiers first, so the vehicle fires for a while; unshielded, one of its windows
    // (7 to 9 s, a hit of 1 to 2 every fixed step) takes several times the hull's health.
    EXPECT_GT(bot.get("VehiclePlayer", "PlayerHealth").get<float>(), 90);
}

}  // namespace
}  // namespace hp::bot
