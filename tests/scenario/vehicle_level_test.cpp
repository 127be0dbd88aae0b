#include <string>

#include "meta_a_session.h"

namespace hp::scenario {
namespace {

constexpr float dt = 0.05f;
const std::string rig = "/PlayerVehicle/VehicleAimRig";
const std::string fireButton = "/Canvas/HUD2/Controls/Fire";

// A mode-2 level played only through the console, as a player with a finger would: the level select, the
// briefing, the opening camera, then the turret's fire button held on each soldier in turn.
struct VehicleLevel : MetaSession {
    Json time() { return run({{"op", "time"}}); }
    void frames(int n) { run({{"op", "frames"}, {"n", n}, {"dt", dt}}); }
    float pitch() {
        const float x = run({{"op", "object"}, {"path", rig + "/Pivot"}})["rotation"][0].get<float>();
        return x > 180 ? x - 360 : x;
    }
    // Short drags of a finger down, each left to settle, until the turret tilts to meet the soldiers' bodies.
    void tiltDown(float degrees) {
        for (int drag = 0; drag < 100 && pitch() < degrees; ++drag) {
            run({{"op", "touch"}, {"touches", {{{"id", 0}, {"x", 640}, {"y", 300}, {"dx", 0}, {"dy", -2},
                                                 {"phase", "moved"}}}}});
            frames(1);
            run({{"op", "touch"}, {"touches", Json::array()}});
            frames(10);
        }
    }
    int remaining() {
        return run({{"op", "get"}, {"component", "GamePlayScript"}, {"field", "EnemiesRemainig"}})["value"].get<int>();
    }
    // The living soldier nearest the list's front, brought into the gun's line; empty when none is alive.
    std::string livingSoldier() {
        const Json soldiers = run({{"op", "find"}, {"component", "EnemyBehavior"}})["paths"];
        for (const Json& path : soldiers) {
            const std::string p = path.get<std::string>();
            if (run({{"op", "get"}, {"component", "EnemyBehavior"}, {"field", "Health"}, {"path", p}})["value"]
                    .get<float>() > 0)
                return p;
        }
        return "";
    }
};

TEST(VehicleLevelScenario, FromTheLevelSelectThroughTheOpeningToAWinPaidIntoTheProfile) {
    VehicleLevel game;
    game.setPref("levels", 3);
    game.load(2);
    game.frame();
    const int cashBefore = game.pref("cash");
    ASSERT_TRUE(game.click("/Canvas/Page1/Level3")["clicked"].get<bool>());
    game.seconds(0.5f);
    game.click("/Canvas/Start");
    for (int f = 0; f < 200 && game.time()["sceneIndex"] != 4; ++f) game.frame();
    ASSERT_EQ(game.time()["sceneIndex"], 4);
    game.frame();  // the level's first tick

    EXPECT_FLOAT_EQ(game.time()["timeScale"].get<float>(), 0);  // frozen under the opening camera
    for (int f = 0; f < 200 && game.time()["timeScale"].get<float>() == 0; ++f) game.frames(5);
    ASSERT_FLOAT_EQ(game.time()["timeScale"].get<float>(), 1);
    ASSERT_TRUE(game.active(fireButton));
    game.tiltDown(8);  // onto a soldier's chest 8 m ahead, closer than any scenery
    ASSERT_LT(game.pitch(), 11);

    const float limit = game.time()["time"].get<float>() + 85;
    // A lost level stops the clock under its fail panel, so the time limit alone would never end the loop.
    while (game.remaining() > 0 && game.time()["time"].get<float>() < limit && !game.active("/Canvas/FailPanel")) {
        const std::string soldier = game.livingSoldier();
        if (soldier.empty()) {
            game.frames(10);  // the next one comes once the last body is gone
            continue;
        }
        // The soldiers fight back; that is other tests' business, so the vehicle is kept whole and the
        // soldier held where he was put once his alert has sent him along his path.
        game.run({{"op", "set"}, {"component", "VehiclePlayer"}, {"field", "PlayerHealth"}, {"value", 100}});
        game.frames(1);
        game.run({{"op", "set"}, {"component", "PathFollower"}, {"field", "speed"}, {"path", soldier}, {"value", 0}});
        game.run({{"op", "object"}, {"path", soldier}, {"position", {0, 0, 6}}, {"rotation", {0, 180, 0}}});
        game.run({{"op", "pointer"}, {"path", fireButton}, {"down", true}});
        for (int f = 0; f < 200 && game.livingSoldier() == soldier; ++f) game.frames(2);
        game.run({{"op", "pointer"}, {"path", fireButton}, {"down", false}});
    }
    ASSERT_FALSE(game.active("/Canvas/FailPanel"));
    ASSERT_EQ(game.remaining(), 0);
    game.frames(150);  // the last body goes 5.5 s after the kill; then the level is won
    EXPECT_TRUE(game.active("/Canvas/CompletePanel"));
    EXPECT_EQ(game.pref("star2"), 3);  // finished, the vehicle's head-shot star, inside the time limit
    EXPECT_EQ(game.pref("cash"), cashBefore + 3 * 200);
    EXPECT_GE(game.pref("levels"), 3);
}

}  // namespace
}  // namespace hp::scenario
