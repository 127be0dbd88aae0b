/*
 * Checks GamePlayScript on a minimal scene with two levels and two player rigs. LevelScene builds
 * the controller's object inactive and writes the static Level_Selection values; a test may then
 * override those or the stored preferences before begin() activates the object and runs one frame
 * of 0.25 s. That order matters, because the controller takes its selection and preferences as it
 * starts. Afterwards the tests call its methods directly or step frames, and read panels, texts
 * and PlayerPrefs.
 */
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <string>

#include "camera/FreeCameraLook.h"
#include "level/EnemyBehavior.h"
#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/time.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hp {
namespace {

// A quarter second is exact in binary floating point, so eight steps add up to 2 s without
// rounding.
constexpr float step = 0.25f;

// The smallest level scene the controller runs: two levels, no soldier to kill.
struct LevelScene {
    Engine engine;
    GamePlayScript* game = nullptr;
    GameObject* holder = nullptr;

    explicit LevelScene(int mode = 1, int level = 1) {
        Level_Selection::currentMode = mode;
        Level_Selection::currentLevel = level;
        Level_Selection::CurrentEnemies = 0;
        Level_Selection::currentTime = 100;
        Level_Selection::currentSkybox = 1;
        holder = engine.create("GamePlay");
        holder->setActive(false);  // the references come first, as a scene file gives them
        game = holder->addComponent<GamePlayScript>();
        for (std::size_t i = 0; i < 2; ++i) {
            game->players[i] = hidden("Player" + std::to_string(i));
            game->HUD[i] = hidden("HUD" + std::to_string(i));
            game->sensitvity[i] = engine.create("Rig" + std::to_string(i));
            game->sensitvity[i]->addComponent<FreeCameraLook>();
        }
        for (Ref<GameObject>* group : {&game->LevelsToEnable, &game->EnemiesToEnable, &game->WayPoints,
                                       &game->VehicleEnemies, &game->instantiatePoint})
            *group = perLevel();
        for (std::size_t h = 0; h < 4; ++h) {
            game->playerWeapons[h] = engine.create("Holder" + std::to_string(h));
            for (int model = 0; model < 7; ++model) hidden("Model", game->playerWeapons[h].get());
        }
        for (Ref<GameObject>& star : game->stars) star = hidden("Star");
        game->LevelPausePanel = hidden("Pause");
        game->LevelFailPanel = hidden("Fail");
        game->LevelCompletePanel = hidden("Complete");
        game->sensitvitySlider = engine.create("Slider")->addComponent<Slider>();
        game->GameTimerText = engine.create("Timer")->addComponent<Text>();
        game->cashText = engine.create("Cash")->addComponent<Text>();
        game->GoldText = engine.create("Gold")->addComponent<Text>();
    }
    GameObject* hidden(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = engine.create(name, parent);
        o->setActive(false);
        return o;
    }
    GameObject* perLevel() {
        GameObject* group = engine.create("Group");
        // Two children make 1 and 2 the valid level numbers; the missing-level test relies on 0
        // and 3 falling outside.
        for (int n = 0; n < 2; ++n) hidden("Level", group);
        return group;
    }
    void begin() {
        holder->setActive(true);
        engine.frame(step);
    }
    std::string text(const Ref<Text>& t) const { return t->text; }
    int starsShown() const {
        int shown = 0;
        for (const Ref<GameObject>& star : game->stars) shown += star->activeSelf();
        return shown;
    }
};

// Cash is 200 a star, but gold is not proportional: 2, 5 and 7 for one, two and three stars. Level
// 1 stores its stars under star0, so the key counts from zero. The saved cash must equal the
// current case's reward, with nothing carried over from the case before.
TEST(GamePlayScript, StarsCashAndGoldFollowTheFlags) {
    struct Case {
        int body, head, time;
        const char* cash;
        const char* gold;
        int stars;
    };
    for (const Case c : {Case{1, 0, 0, "200", "2", 1}, Case{1, 1, 0, "400", "5", 2}, Case{1, 0, 1, "400", "5", 2},
                         Case{1, 1, 1, "600", "7", 3}}) {
        LevelScene level;
        // begin() already spends 0.25 s, which misses a limit of 0.1 and stays well within 100;
        // this switches the time star.
        Level_Selection::currentTime = c.time ? 100.0f : 0.1f;
        level.begin();
        GamePlayScript::starBodyShot = c.body;
        GamePlayScript::starHeadShot = c.head;
        level.game->LevelComplete();
        EXPECT_EQ(level.text(level.game->cashText), c.cash);
        EXPECT_EQ(level.text(level.game->GoldText), c.gold);
        EXPECT_EQ(level.starsShown(), c.stars);
        EXPECT_EQ(PlayerPrefs::getInt("star0"), c.stars);
        EXPECT_EQ(PlayerPrefs::getInt("cash"), std::stoi(c.cash));
    }
}

TEST(GamePlayScript, TheTimerShowsMinutesAndSecondsWithAtLeastTwoDigits) {
    for (const auto& [elapsed, shown] : {std::pair{59.99f, "00:59"}, std::pair{187.5f, "03:07"},
                                         std::pair{6000.0f, "100:00"}}) {
        LevelScene level;
        level.begin();
        // Stopping game time keeps the next frame from adding to the timer: 59.99 plus 0.25 would
        // show 01:00. Seconds are cut, not rounded, so 187.5 gives 3 minutes and 7 seconds.
        Time::setTimeScale(0);
        level.game->GameStartTimer = elapsed;
        level.engine.frame(step);
        EXPECT_EQ(level.text(level.game->GameTimerText), shown);
    }
}

TEST(GamePlayScript, TheEquippedWeaponOfEachKindIsShownOnFootOnly) {
    struct Case {
        int mode, rifle, sniper;
        int shownRifle, shownSniper;  // -1: none
    };
    // Even holders carry the rifle and odd ones the sniper. The models run from 0 to 6, so rifle 9
    // shows nothing, and mode 2 shows neither kind despite valid choices.
    for (const Case c : {Case{1, 3, 5, 3, 5}, Case{1, 9, 0, -1, 0}, Case{2, 3, 5, -1, -1}}) {
        LevelScene level(c.mode);
        PlayerPrefs::setInt("rifle", c.rifle);
        PlayerPrefs::setInt("sniper", c.sniper);
        level.begin();
        for (std::size_t h = 0; h < 4; ++h)
            for (int model = 0; model < 7; ++model)
                EXPECT_EQ(level.game->playerWeapons[h]->child(model)->activeSelf(),
                          model == (h % 2 == 0 ? c.shownRifle : c.shownSniper))
                    << "mode " << c.mode << ", holder " << h << ", model " << model;
    }
}

TEST(GamePlayScript, AnyModeButOneIsTheVehicle) {
    // Index 0 is the rig on foot and 1 the vehicle, so 1 - rig names the player that must stay
    // hidden.
    for (const auto& [mode, rig] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 1}, std::pair{0, 1}}) {
        LevelScene level(mode);
        level.begin();
        EXPECT_EQ(level.game->index, rig) << "mode " << mode;
        EXPECT_TRUE(level.game->players[static_cast<std::size_t>(rig)]->activeSelf()) << "mode " << mode;
        EXPECT_FALSE(level.game->players[static_cast<std::size_t>(1 - rig)]->activeSelf()) << "mode " << mode;
    }
}

TEST(GamePlayScript, ALevelTheSceneLacksIsLoggedAndSpawnsNothing) {
    // The smallest int is included because subtracting 1 to get a child index would overflow if
    // done before the range check.
    for (int number : {0, 3, std::numeric_limits<int>::min()}) {
        LevelScene level(1, number);
        Level_Selection::CurrentEnemies = 4;
        // The process log outlives a scene, so remembering its last number limits the search to
        // lines logged from here on.
        const auto before = processLog().lastNumber();
        level.begin();
        level.engine.frame(step);
        const auto lines = processLog().since(before);
        const std::string expected = "level " + std::to_string(number) + " is not in the level scene";
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Log::Line& l) { return l.text == expected; }));
        EXPECT_EQ(GamePlayScript::EnemiesRemainig, 4);
        for (const Ref<GameObject>* group : {&level.game->LevelsToEnable, &level.game->WayPoints})
            for (int n = 0; n < 2; ++n) EXPECT_FALSE((*group)->child(n)->activeSelf());
    }
}

TEST(GamePlayScript, TheSensitivityComesFromTheProfileAndGoesToBothAimCameras) {
    LevelScene level;
    PlayerPrefs::setFloat("sensitvity", 0.8f);
    level.begin();
    EXPECT_FLOAT_EQ(level.game->sensitvitySlider->value, 0.8f);
    level.game->sensitvitySlider->value = 0.3f;
    // The scene wires no slider callback, so the handler is called by hand. It must save the value
    // and pass it to both cameras, whichever rig is in play.
    level.game->sensitvityHandle();
    EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("sensitvity", 0), 0.3f);
    for (const Ref<GameObject>& rig : level.game->sensitvity)
        EXPECT_FLOAT_EQ(rig->getComponent<FreeCameraLook>()->sensitvity, 0.3f);
}

TEST(GamePlayScript, InvokeFailFailsTwoSecondsOfGameTimeLater) {
    LevelScene level;
    level.begin();
    level.game->InvokeFail();
    Time::setTimeScale(0);
    // Forty frames are 10 s of frame time but no game time, so the 2 s delay must not advance.
    // Then seven steps reach 1.75 s and the eighth 2.0 s, where the panel opens.
    for (int i = 0; i < 40; ++i) level.engine.frame(step);
    EXPECT_FALSE(level.game->LevelFailPanel->activeSelf());
    Time::setTimeScale(1);
    for (int i = 0; i < 7; ++i) level.engine.frame(step);
    EXPECT_FALSE(level.game->LevelFailPanel->activeSelf());
    level.engine.frame(step);
    EXPECT_TRUE(level.game->LevelFailPanel->activeSelf());
    for (const Ref<GameObject>& rig : level.game->sensitvity) EXPECT_FALSE(rig->getComponent<FreeCameraLook>()->enabled());
}

TEST(GamePlayScript, OnlyTheThreePanelButtonsDoAnything) {
    for (const char* name : {"Restart", "NEXT", "back", ""}) {
        LevelScene level;
        level.begin();
        // Time is stopped first so that a button which resumed the game would show in the time
        // scale.
        Time::setTimeScale(0);
        level.game->Buttons(name);
        level.engine.frame(step);
        EXPECT_EQ(Time::timeScale(), 0) << name;
        EXPECT_FALSE(level.engine.scenes().failure().has_value()) << name;
    }
}

TEST(GamePlayScript, InstanceIsTheScenesControllerAndNothingOnceItIsGone) {
    LevelScene level;
    level.begin();
    EXPECT_EQ(GamePlayScript::Instance(), level.game);
    destroy(level.holder);
    // Runs a frame so that the destruction is complete; Instance must then give null and not a
    // pointer to the dead controller.
    level.engine.frame(step);
    EXPECT_EQ(GamePlayScript::Instance(), nullptr);
}

}  // namespace
}  // namespace hp
