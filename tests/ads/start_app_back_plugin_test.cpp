/*
 * Drives the Android back key through the engine's input and checks that its release, not its
 * press, presents the StartApp exit ad. The quit request follows only once that ad is closed, or
 * at once if no ad was loaded.
 */
#include "ads/StartAppBackPlugin.h"
#include "ads_fixture.h"

namespace hp {
namespace {

struct StartAppBackPluginTest : testing::AdsFixture {
    StartAppBackPluginTest() { engine.create("BackKey")->addComponent<StartAppBackPlugin>(); }
    void pressAndReleaseBack() {
        engine.input().setKey(KeyCode::escape, true);
        frames(1);
        engine.input().setKey(KeyCode::escape, false);
        frames(1);
    }
};

TEST_F(StartAppBackPluginTest, TheReleasedBackKeyShowsTheExitAdThenQuits) {
    frames(1);
    // The unit is empty, which leaves the trailing space.
    EXPECT_EQ(calls("startapp"), std::vector<std::string>{"interstitial load "});
    engine.input().setKey(KeyCode::escape, true);
    frames(3);
    EXPECT_EQ(calls("startapp").size(), 1u);  // held, not yet released
    engine.input().setKey(KeyCode::escape, false);
    frames(1);
    ASSERT_EQ(calls("startapp", "backPressed").size(), 1u);
    EXPECT_EQ(lastCall("startapp", "interstitial", "backPressed").detail["object"], "BackKey");
    ASSERT_NE(sim.showing(), nullptr);
    // A frame passes with the ad still open, to show that quitting waits for the close.
    frames(1);
    EXPECT_FALSE(engine.quitRequested());
    closeAd();
    frames(1);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(StartAppBackPluginTest, WithoutALoadedAdTheBackKeyQuitsAtOnce) {
    set("startapp", "interstitial", R"({"fill": false})");
    frames(1);
    pressAndReleaseBack();
    EXPECT_EQ(sim.showing(), nullptr);
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace hp
