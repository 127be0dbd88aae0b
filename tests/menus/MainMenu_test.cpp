/*
 * Loads the real main menu scene and checks how it shows a stored profile and answers its buttons.
 * The fixture writes the profile, loads the scene and runs one frame, so each test begins with a
 * started screen. Buttons are pressed by passing their names to MainMenu::Buttons. Results are
 * read from scene objects by path, from PlayerPrefs and from static sound state.
 */
#include "menus/MainMenu.h"

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine.h"
#include "platform/player_prefs.h"
#include "platform/scene_path.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hp {
namespace {

// The real main menu scene, started.
struct Menu {
    Engine engine;
    MainMenu* menu = nullptr;

    // The profile callback must run before the scene is loaded, because the menu reads the
    // preferences as it starts. Leaving it out starts the menu with nothing stored by the test.
    explicit Menu(const std::function<void()>& profile = {}) {
        if (profile) profile();
        engine.scenes().loadNow(std::string("MainMenu"), engine);
        engine.frame(1.0f / 60);
        menu = GameObject::find("MainMenu")->getComponent<MainMenu>();
    }
    // The result is dereferenced unchecked, so the path must exist in the loaded scene; the typed
    // form below needs the component as well.
    GameObject& at(std::string_view path) { return *ScenePath::findAbsolute(engine.scenes().loaded(), path); }
    template <class T>
    T& at(std::string_view path) {
        return *at(path).getComponent<T>();
    }
};

TEST(MainMenu, ShowsEquippedWeaponsWithTheirLabels) {
    struct Case {
        int rifle, sniper;
        const char *riflePicture, *rifleLabel, *sniperPicture, *sniperLabel;
    };
    // Pictures use the stored index and labels count from 1, so rifle 2 reads "weapon 3". Rifle 6
    // is the exception and shares "weapon 6" with rifle 5. The -1 case stores nothing and expects
    // index 0.
    for (const Case c : {Case{-1, -1, "weapon_rifle_0", "weapon 1", "weapon_sniper_0", "weapon 1"},
                         Case{6, 5, "weapon_rifle_6", "weapon 6", "weapon_sniper_5", "weapon 6"},
                         Case{5, 4, "weapon_rifle_5", "weapon 6", "weapon_sniper_4", "weapon 5"},
                         Case{2, 3, "weapon_rifle_2", "weapon 3", "weapon_sniper_3", "weapon 4"}}) {
        Menu m([&] {
            if (c.rifle < 0) return;
            PlayerPrefs::setInt("rifle", c.rifle);
            PlayerPrefs::setInt("sniper", c.sniper);
        });
        EXPECT_EQ(m.at<Image>("/Canvas/Rifle/Picture").sprite.name, c.riflePicture);
        EXPECT_EQ(m.at<Text>("/Canvas/Rifle/Name").text, c.rifleLabel);
        EXPECT_EQ(m.at<Image>("/Canvas/Sniper/Picture").sprite.name, c.sniperPicture);
        EXPECT_EQ(m.at<Text>("/Canvas/Sniper/Name").text, c.sniperLabel);
    }
}

TEST(MainMenu, SoundSwitchFollowsTheProfileAndToggles) {
    Menu fresh;
    // Held by reference, so the checks after each toggle see the icon's current sprite.
    const Image& icon = fresh.at<Image>("/Canvas/Sound");
    EXPECT_TRUE(MainMenu::isSound);
    EXPECT_EQ(icon.sprite.name, "sound_on");
    EXPECT_FALSE(AudioListener::pause);
    fresh.menu->Buttons("sound");
    // The stored value means muted, the reverse of isSound: 1 is off and 0 is on.
    EXPECT_EQ(PlayerPrefs::getInt("SOUND"), 1);
    EXPECT_FALSE(MainMenu::isSound);
    EXPECT_EQ(icon.sprite.name, "sound_off");
    EXPECT_TRUE(AudioListener::pause);
    fresh.menu->Buttons("sound");
    EXPECT_EQ(PlayerPrefs::getInt("SOUND"), 0);
    EXPECT_FALSE(AudioListener::pause);

    // A value other than 0 or 1 mutes too. The listener was left running just above, so the pause
    // must come from this load.
    Menu muted([] { PlayerPrefs::setInt("SOUND", 7); });
    EXPECT_FALSE(MainMenu::isSound);
    EXPECT_EQ(muted.at<Image>("/Canvas/Sound").sprite.name, "sound_off");
    EXPECT_TRUE(AudioListener::pause);
}

TEST(MainMenu, LotteryBadgeOnlyWhileAFreeSpinIsThere) {
    // -1 stands for storing no reward at all. A stored 0 or -3 shows the badge, and 12 hides it.
    for (const int reward : {-1, 0, -3, 12}) {
        Menu m([&] {
            if (reward != -1) PlayerPrefs::setInt("reward", reward);
        });
        EXPECT_EQ(m.at("/Canvas/Lottery/Badge").activeSelf(), reward <= 0) << reward;
    }
}

TEST(MainMenu, BackTogglesTheQuitPanelWithTheBanner) {
    Menu m;
    auto* ads = m.engine.create("Ads")->addComponent<AdManager>();
    ads->admobBannerID = "banner-unit";
    ads->initializeAdmobBanner();
    m.engine.frame(1.0f / 60);
    // Stops the test here if there is no banner view, since the checks below dereference it.
    ASSERT_TRUE(ads->adMob.bannerView);
    // Hidden first, so that only the back button can account for the banner being visible later.
    ads->HideBanner();
    m.menu->Buttons("back");
    EXPECT_TRUE(m.at("/Canvas/QuitPanel").activeSelf());
    // Showing the banner is checked after a frame, while hiding it below is expected at once.
    m.engine.frame(1.0f / 60);
    EXPECT_TRUE(ads->adMob.bannerView->isVisible());
    m.menu->Buttons("back");
    EXPECT_FALSE(m.at("/Canvas/QuitPanel").activeSelf());
    EXPECT_FALSE(ads->adMob.bannerView->isVisible());
}

TEST(MainMenu, RewardedVideoControlsSetThePendingReward) {
    Menu m;
    auto* ads = m.engine.create("Ads")->addComponent<AdManager>();
    // Each control only has to record its own number here: 1 for cash, 2 for gold, 3 for energy.
    m.menu->cashReward();
    EXPECT_EQ(ads->currentReward, 1);
    m.menu->goldReward();
    EXPECT_EQ(ads->currentReward, 2);
    m.menu->energyReward();
    EXPECT_EQ(ads->currentReward, 3);
}

TEST(MainMenu, UnknownButtonNamesDoNothing) {
    Menu m;
    m.menu->Buttons("Play");
    m.menu->Buttons("");
    // Gives a requested scene change a frame to happen before the active scene is checked.
    m.engine.frame(1.0f / 60);
    EXPECT_EQ(m.engine.scenes().active().name(), "MainMenu");
    EXPECT_FALSE(m.engine.quitRequested());
    EXPECT_FALSE(m.at("/Canvas/QuitPanel").activeSelf());
}

}  // namespace
}  // namespace hp
