/*
 * Loads the Briefing scene into a fresh engine for each case and reads back what the screen shows
 * and stores. Values such as the time limit must be set before a Briefing is built, because its
 * constructor loads the scene and runs one frame. After that the tests call the screen's methods
 * directly and look at texts, preferences, panels and the active scene.
 */
#include "menus/missionStatus.h"

#include <gtest/gtest.h>

#include "level/Level_Selection.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/player_prefs.h"
#include "platform/scene_path.h"
#include "platform/ui/text.h"

namespace hp {
namespace {

struct Briefing {
    Engine engine;
    missionStatus* screen = nullptr;

    Briefing() {
        engine.scenes().loadNow(std::string("Briefing"), engine);
        engine.frame(1.0f / 60);
        screen = GameObject::find("Briefing")->getComponent<missionStatus>();
    }
    std::string text(std::string_view path) {
        return ScenePath::findAbsolute(engine.scenes().loaded(), path)->getComponent<Text>()->text;
    }
};

TEST(missionStatus, ObjectiveShowsTheTimeLimitInMinutesAndSeconds) {
    struct Case {
        float limit;
        const char* shown;
    };
    // The limit is cut to whole seconds, not rounded: 59.9 gives 00:59, and 90 gives 1 * 60 + 30,
    // so 01:30.
    for (const Case c : {Case{90, "Complete in less then: 01:30 sec"}, Case{59.9f, "Complete in less then: 00:59 sec"},
                         Case{600, "Complete in less then: 10:00 sec"}, Case{0, "Complete in less then: 00:00 sec"}}) {
        Level_Selection::currentTime = c.limit;
        Briefing b;
        EXPECT_EQ(b.text("/Canvas/Brief/Objective"), c.shown);
    }
    // The limit is static and outlives the engine, so it is put back for later tests.
    Level_Selection::currentTime = 1.0f;
}

TEST(missionStatus, StartCountsMissingEnergyAsFifteenAndPlaysTheStartAnimation) {
    Briefing b;
    ASSERT_FALSE(PlayerPrefs::hasKey("energy"));
    b.screen->CheckEnergy();
    // The key is absent, so the count starts from 15 and the start takes 3, leaving 12.
    EXPECT_EQ(PlayerPrefs::getInt("energy"), 12);
    EXPECT_EQ(b.text("/Canvas/TopBar/Energy/Text"), "12");
    EXPECT_TRUE(b.screen->getComponent<Animator>()->getBool("start"));
    for (int i = 0; i < 60; ++i) b.engine.frame(1.0f / 60);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 4) << "the animation's end starts the level";
}

TEST(missionStatus, OfferPanelsCloseWithTheKeepGoingPanel) {
    Briefing b;
    for (const char* panel : {"/Canvas/CashInapp", "/Canvas/GoldInapp", "/Canvas/EnergyInapp", "/Canvas/KeepGoing"})
        ScenePath::findAbsolute(b.engine.scenes().loaded(), panel)->setActive(true);
    b.screen->BackInapp();
    for (const char* panel : {"/Canvas/CashInapp", "/Canvas/GoldInapp", "/Canvas/EnergyInapp", "/Canvas/KeepGoing"})
        EXPECT_FALSE(ScenePath::findAbsolute(b.engine.scenes().loaded(), panel)->activeSelf()) << panel;
}

}  // namespace
}  // namespace hp
