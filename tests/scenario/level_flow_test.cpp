/*
 * Plays single levels through the console and checks how the level scene controls its clock,
 * panels, aim cameras, reinforcements, sky and exit buttons. The tests start a level with play(),
 * which sets the level parameters, loads scene 4 and already runs one 0.25 s frame, so that frame
 * counts in the sums below. After that they advance with frames(), trigger controller methods with
 * call() or buttons with click(), and read the outcome back as JSON. A fresh session is built for
 * each case, because a shown panel or a finished level leaves the clock and scene changed.
 */
#include <string>

#include "level_session.h"
#include "platform/time.h"

namespace hp::scenario {
namespace {

const std::string pausePanel = "/Canvas/PausePanel";
const std::string onFootCamera = "/PlayerOnFoot/AimCameraRig";

bool aimCameraOn(LevelSession& game, const std::string& rig) {
    return game.get("FreeCameraLook", "enabled", rig).get<bool>();
}

TEST(LevelFlow, TheTimerStartsAtZeroAndStopsWhileAPanelIsShown) {
    for (const char* panel : {"LevelPause", "Levelfail", "LevelComplete"}) {
        LevelSession game;
        game.play(1, 1);
        // The frame inside play() has counted 0.25 s, which still displays as zero. With the 11
        // frames below the timer reaches 12 * 0.25 = 3 s.
        EXPECT_EQ(game.timer(), "00:00");
        game.frames(11);
        EXPECT_EQ(game.timer(), "00:03");
        game.call(panel);
        // Another 40 frames would add 10 s and show 00:13 if the timer kept running.
        game.frames(40);
        EXPECT_EQ(game.timer(), "00:03") << panel;
        EXPECT_FLOAT_EQ(game.controller("GameStartTimer").get<float>(), 3.0f) << panel;
    }
}

TEST(LevelFlow, TheVehicleLevelStaysFrozenUntilTheOpeningCameraHandsOver) {
    LevelSession game;
    game.play(3, 2);
    game.frames(8);  // 2 s of the opening camera, which runs on real time
    EXPECT_EQ(game.clock()["timeScale"], 0);
    EXPECT_EQ(game.timer(), "00:00");
    EXPECT_FALSE(game.shown("/Canvas/HUD2"));
    // That makes 1 + 8 + 12 = 21 frames, or 5.25 s of real time, by which point the camera must
    // have handed over.
    game.frames(12);
    EXPECT_EQ(game.clock()["timeScale"], 1);
    EXPECT_TRUE(game.shown("/Canvas/HUD2"));
    EXPECT_FALSE(game.shown("/Canvas/HUD1"));
    EXPECT_TRUE(aimCameraOn(game, "/PlayerVehicle/VehicleAimRig"));
    // The exact frame of the handover is not fixed here, so the timer is measured as a difference:
    // 8 frames * 0.25 s = 2 s.
    const float handedOver = game.controller("GameStartTimer").get<float>();
    game.frames(8);
    EXPECT_FLOAT_EQ(game.controller("GameStartTimer").get<float>() - handedOver, 2.0f);
}

TEST(LevelFlow, PauseAndResumeDuringSlowMotionGoBackToFullSpeed) {
    LevelSession game;
    game.play(1, 1);
    game.run({{"op", "object"}, {"path", "/Canvas/HUD1"}, {"active", true}});  // reached a hide point
    // The bullet camera's slow-motion hold.
    Time::setTimeScale(0.02f);
    // The fixed step shrinks with the time scale, 0.02 * 0.02 = 0.0004, so the two values have to
    // be set as a pair.
    Time::setFixedDeltaTime(0.0004f);
    game.call("LevelPause");
    EXPECT_TRUE(game.shown(pausePanel));
    EXPECT_FALSE(game.shown("/Canvas/HUD1"));
    EXPECT_FALSE(aimCameraOn(game, onFootCamera));
    EXPECT_EQ(game.clock()["timeScale"], 0);
    game.frames(3);
    game.call("LevelResume");
    // Resume is expected to set the scale to 1 and not bring back the 0.02 that was in force when
    // the pause began.
    EXPECT_EQ(game.clock()["timeScale"], 1);
    EXPECT_FLOAT_EQ(game.clock()["fixedDeltaTime"].get<float>(), 0.0004f);  // left as the hold set it
    EXPECT_FALSE(game.shown(pausePanel));
    EXPECT_TRUE(game.shown("/Canvas/HUD1"));
    EXPECT_FALSE(game.shown("/Canvas/HUD2"));
    EXPECT_TRUE(aimCameraOn(game, onFootCamera));
}

TEST(LevelFlow, ThePauseSliderSetsTheStoredSensitivityOfBothAimCameras) {
    const std::string slider = pausePanel + "/Window/Sensitivity";
    LevelSession game;
    // The preference has to be stored before play() loads the scene, since the slider is expected
    // to open on it.
    game.run({{"op", "prefs"}, {"key", "sensitvity"}, {"type", "float"}, {"value", 0.8}});
    game.play(2, 1);
    EXPECT_FLOAT_EQ(game.get("Slider", "value", slider).get<float>(), 0.8f);
    game.run({{"op", "set"}, {"component", "Slider"}, {"field", "value"}, {"path", slider}, {"value", 0.3}});
    EXPECT_FLOAT_EQ(game.run({{"op", "prefs"}, {"key", "sensitvity"}, {"type", "float"}})["value"].get<float>(), 0.3f);
    // The level runs on foot, yet the vehicle's rig must follow the slider too.
    for (const char* rig : {"/PlayerOnFoot/AimCameraRig", "/PlayerVehicle/VehicleAimRig"})
        EXPECT_FLOAT_EQ(game.get("FreeCameraLook", "sensitvity", rig).get<float>(), 0.3f) << rig;
}

TEST(LevelFlow, WhenNoBodyIsLeftOneAlertedReinforcementComesToTheSpawnPoint) {
    LevelSession game;
    // Has to be set before play(), which reads it between loading the scene and running the first
    // frame.
    game.placedSoldiers = false;
    game.play(6, 1, 100, 3);
    // No soldier stands in the level yet, so the first frame already brought one.
    ASSERT_EQ(game.bodies(), 1);
    const Json spawn = game.run({{"op", "object"}, {"path", "/SpawnPoints/Level6/SpawnPoint"}})["position"];
    const std::string body = game.bodyPaths()[0].get<std::string>();
    EXPECT_EQ(game.run({{"op", "object"}, {"path", body}})["position"], spawn);
    EXPECT_EQ(game.run({{"op", "get"}, {"component", "EnemyBehavior"}, {"field", "IsPlayerFiring"}})["value"], true);
    EXPECT_EQ(game.soldier("PathName"), Json::array({"Level6PathA", "Level6PathB"}));
    // Of the two path names the soldier carries, it walks the second.
    EXPECT_EQ(game.get("PathFollower", "path", body), "/WayPoints/Level6/Level6PathB");

    // Clearing the flag means that the true value read at the end can only have been set after
    // this point, when the next soldier arrives.
    game.run({{"op", "set"}, {"component", "EnemyBehavior"}, {"field", "IsPlayerFiring"}, {"value", false}});
    // The body goes after 5.5 s, which is 22 frames. The check at 20 frames comes before that and
    // the one at 24 frames after it. Both find one body, so Health tells them apart: 0 is the dead
    // soldier, 100 the replacement.
    game.killSoldier(5.5f);
    game.frames(20);  // 5 s: the dead body is still there, so nobody comes
    EXPECT_EQ(game.bodies(), 1);
    EXPECT_EQ(game.soldier("Health"), 0);
    game.frames(4);
    EXPECT_EQ(game.bodies(), 1);
    EXPECT_EQ(game.soldier("Health"), 100);
    EXPECT_EQ(game.run({{"op", "get"}, {"component", "EnemyBehavior"}, {"field", "IsPlayerFiring"}})["value"], true);
    // Three were to be killed and one died. The replacement's arrival does not change the count.
    EXPECT_EQ(game.controller("EnemiesRemainig"), 2);
}

TEST(LevelFlow, KillingEverySoldierCompletesTheLevelInTheVehicleOnly) {
    // On foot the bullet camera's last-kill sequence completes the level instead.
    for (const auto& [mode, completes] : {std::pair{2, true}, std::pair{1, false}}) {
        LevelSession game;
        game.placedSoldiers = false;
        game.play(8, mode, 100, 3);
        // Three kills match the three enemies given to play(). With no placed soldiers, each round
        // needs a reinforcement to have arrived during the two frames after the previous kill.
        for (int kill = 0; kill < 3; ++kill) {
            ASSERT_EQ(game.bodies(), 1) << "mode " << mode << ", kill " << kill;
            EXPECT_FALSE(game.shown("/Canvas/CompletePanel"));
            game.killSoldier();
            game.frames(2);
        }
        game.frames(3);
        // Once the count reaches 0 no further reinforcement comes, in either mode.
        EXPECT_EQ(game.bodies(), 0) << "mode " << mode;
        EXPECT_EQ(game.shown("/Canvas/CompletePanel"), completes) << "mode " << mode;
    }
}

TEST(LevelFlow, TheSkyFollowsTheLevelAndAnyOtherValueTakesTheThird) {
    for (const auto& [sky, material] :
         {std::pair{1, "sky_day"}, std::pair{2, "sky_dusk"}, std::pair{0, "sky_night"}, std::pair{3, "sky_night"}}) {
        LevelSession game;
        // The 100 and 5 repeat the defaults of play() and are there only to reach the sky
        // argument.
        game.play(1, 1, 100, 5, sky);
        const Json skybox = game.run({{"op", "get"}, {"component", "RenderSettings"}, {"field", "skybox"}})["value"];
        EXPECT_EQ(skybox["material"], material) << "sky " << sky;
    }
}

TEST(LevelFlow, RestartAndNextLeadToTheLevelSelectAndHomeToTheStart) {
    struct Case {
        const char* panel;
        std::string button;
        int sceneIndex;
    };
    const Case cases[] = {
        {"Levelfail", "/Canvas/FailPanel/Window/Restart", 2},
        {"LevelComplete", "/Canvas/CompletePanel/Window/Restart", 2},
        {"LevelComplete", "/Canvas/CompletePanel/Window/Next", 2},
        {"LevelPause", "/Canvas/PausePanel/Window/Restart", 2},
        {"LevelPause", "/Canvas/PausePanel/Window/Home", 0},
        {"Levelfail", "/Canvas/FailPanel/Window/Home", 0},
    };
    for (const Case& c : cases) {
        LevelSession game;
        game.play(7, 1);
        game.call(c.panel);
        ASSERT_TRUE(game.click(c.button)["clicked"].get<bool>()) << c.button;
        // Read before another frame runs, so the click itself must have restarted the clock that
        // the panel stopped. The scene index is read one frame later.
        EXPECT_EQ(game.clock()["timeScale"], 1) << c.button;
        game.frames(1);
        EXPECT_EQ(game.clock()["sceneIndex"], c.sceneIndex) << c.button;
        // The chosen level survives the change of scene, whichever button was used.
        EXPECT_EQ(game.run({{"op", "get"}, {"component", "Level_Selection"}, {"field", "currentLevel"}})["value"], 7);
    }
}

}  // namespace
}  // namespace hp::scenario
