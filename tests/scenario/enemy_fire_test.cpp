#include <string>

#include "level_session.h"

namespace hp::scenario {
namespace {

constexpr float dt = 0.02f;
const std::string failPanel = "/Canvas/FailPanel";

// A level fought through the console only: the player's own controls, then
// what the enemies do read back field by field.
struct EnemyFire : LevelSession {
    void tick(int n = 1) { run({{"op", "frames"}, {"n", n}, {"dt", dt}}); }
    float gameTime() { return clock()["time"].get<float>(); }
    Json soldiers() { return run({{"op", "find"}, {"component", "EnemyBehavior"}})["paths"]; }
    Json soldierField(const std::string& path, const char* field) {
        return run({{"op", "get"}, {"component", "EnemyBehavior"}, {"field", field}, {"path", path}})["value"];
    }
    float health(const char* component, const char* path) {
        return run({{"op", "get"}, {"component", component}, {"field", "PlayerHealth"}, {"path", path}})["value"]
            .get<float>();
    }
    void press(const std::string& control, bool down) { run({{"op", "pointer"}, {"path", control}, {"down", down}}); }
};

TEST(EnemyFireScenario, OneShotAlertsEverySoldierWhoseFireKillsThePlayerAndFailsTheLevelFiveSecondsLater) {
    EnemyFire game;
    game.play(18, 1, 160, 20);
    // A low divisor makes every hit count twenty times, so the fight is over in seconds.
    game.parameter("currentDifficulty", 0.05);
    const Json soldiers = game.soldiers();
    ASSERT_GE(soldiers.size(), 5u);
    // Into cover at the first hide point, then aim and fire once.
    for (int f = 0; f < 300 && !game.active("/Canvas/HUD1"); ++f) game.tick();
    ASSERT_TRUE(game.active("/Canvas/HUD1"));
    game.tick(10);
    for (const Json& s : soldiers) EXPECT_EQ(game.soldierField(s, "IsAleradyAlerted"), false) << s;
    game.press("/Canvas/HUD1/Controls/Aim", true);
    game.tick(20);
    game.press("/Canvas/HUD1/Controls/Fire", true);
    game.tick(1);
    game.press("/Canvas/HUD1/Controls/Fire", false);
    game.tick(2);
    EXPECT_EQ(game.run({{"op", "get"}, {"component", "EnemyBehavior"}, {"field", "IsPlayerFiring"}})["value"], true);
    for (const Json& s : soldiers) EXPECT_EQ(game.soldierField(s, "IsAleradyAlerted"), true) << s;

    // The soldiers' fire wears the player down; the killing shot lands within one fixed tick.
    float killedAt = -1;
    for (int f = 0; f < 60 * 50 && killedAt < 0; ++f) {
        game.tick();
        if (game.health("PlayerMovement", "/PlayerOnFoot") <= 0) killedAt = game.gameTime();
    }
    ASSERT_GE(killedAt, 0) << "the soldiers never killed the player";
    EXPECT_FALSE(game.shown(failPanel));
    // The failure freezes time, so the wait counts ticks rather than game time.
    float shownAt = -1;
    for (int f = 0; f < 6 * 50 && shownAt < 0; ++f) {
        const float now = game.gameTime();
        game.tick();
        if (game.shown(failPanel)) shownAt = now;
    }
    ASSERT_GE(shownAt, 0) << "the level never failed";
    EXPECT_NEAR(shownAt - killedAt, 5, 0.03) << "5 s after the killing shot";
    EXPECT_FLOAT_EQ(game.clock()["timeScale"].get<float>(), 0);
}

TEST(EnemyFireScenario, InTheVehicleTheHeldShieldKeepsItsHealthUnderFireAndItDropsWithout) {
    EnemyFire game;
    game.play(3, 2);
    for (int f = 0; f < 2000 && game.clock()["timeScale"].get<float>() == 0; ++f) game.tick();
    ASSERT_EQ(game.clock()["timeScale"].get<float>(), 1) << "the opening camera hands over";
    game.run({{"op", "set"}, {"component", "EnemyBehavior"}, {"field", "IsPlayerFiring"}, {"value", true}});
    // The shield goes up with its button and is held up: raised again whenever its 5 s run out.
    game.click("/Canvas/HUD2/Controls/Shield");
    auto shield = [&](const char* method) {
        game.run({{"op", "call"}, {"component", "MiniGun"}, {"method", method}, {"path", "/PlayerVehicle"}});
    };
    for (int f = 0; f < 25 * 50; ++f) {
        game.tick();
        if (game.get("MiniGun", "disableShieldIn", "/PlayerVehicle").get<float>() < 0.1f) {
            shield("NotShielded");
            shield("Shielded");
        }
        ASSERT_EQ(game.health("VehiclePlayer", "/PlayerVehicle"), 100) << "after " << f << " ticks";
    }
    shield("Shielded");  // down again: the same fire now takes its toll
    for (int f = 0; f < 25 * 50 && game.health("VehiclePlayer", "/PlayerVehicle") == 100; ++f) game.tick();
    EXPECT_LT(game.health("VehiclePlayer", "/PlayerVehicle"), 100);
}

}  // namespace
}  // namespace hp::scenario
