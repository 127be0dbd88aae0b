/*
 * Checks the menu scenes as data: pictures and sounds must exist in the catalogue, and buttons
 * must call their screen and lie within the reference screen. These checks use scenes loaded
 * without running a frame, so they see what the assets hold and not what a started screen changes.
 * The last test asks for singletons by name through the console.
 */
#include <gtest/gtest.h>

#include "menu_scene.h"
#include "menus/MainMenu.h"
#include "platform/console.h"

namespace hp {
namespace {

using testing::MenuScene;

const char* const scenes[] = {"MainMenu", "Briefing", "Lottery"};

TEST(MenuScenes, PicturesAndSoundsComeFromTheCatalogue) {
    for (const char* name : scenes) {
        SCOPED_TRACE(name);
        MenuScene(name, true).expectCataloguedAssets();
    }
    // These sprites sit in lists on the MainMenu component, where the walk over Image components
    // does not reach them.
    MenuScene menu("MainMenu", true);
    const MainMenu& m = *menu.at("/MainMenu").getComponent<MainMenu>();
    // Seven rifles and six snipers cover the indices 0 to 6 and 0 to 5.
    ASSERT_EQ(m.riflesImages.size(), 7u);
    ASSERT_EQ(m.snipersImages.size(), 6u);
    for (const Sprite& s : m.riflesImages) EXPECT_TRUE(isSpriteName(s.name)) << s.name;
    for (const Sprite& s : m.snipersImages) EXPECT_TRUE(isSpriteName(s.name)) << s.name;
    for (const Sprite& s : m.soundImages) EXPECT_TRUE(isSpriteName(s.name)) << s.name;
}

TEST(MenuScenes, EveryButtonCallsItsScreenAndSitsOnScreen) {
    for (const char* name : scenes) {
        SCOPED_TRACE(name);
        MenuScene s(name, true);
        // The filter skips nothing, so no button in these scenes is exempt.
        s.expectButtonsCallTheirScreenOnScreen([](const GameObject&) { return false; });
        const Rect back = s.screenRect("/Canvas/TopBar/Back");
        // The reference screen is 1280 by 720 with y pointing up, so y above 600 is the top strip.
        EXPECT_TRUE(back.max().x < 160 && back.min.y > 600) << "back sits top-left";
        for (const char* balance : {"Cash", "Gold", "Energy"})
            EXPECT_GT(s.screenRect(std::string("/Canvas/TopBar/") + balance).min.y, 600) << "balances along the top";
    }
}

// Static accessors answer the scene path of what they return, or null.
TEST(MenuScenes, TheSingletonAccessorsAnswerByName) {
    MenuScene menu("Shop", true);
    Console console(menu.engine, 1.0f / 60);
    const auto instance = [&](const char* type) {
        const Json answer = console.handle({{"op", "call"}, {"component", type}, {"method", "Instance"}});
        // The call succeeds even when no instance exists; the value is then null.
        EXPECT_EQ(answer["ok"], true) << type << ": " << answer.dump();
        return answer.value("value", Json());
    };
    EXPECT_EQ(instance("spinReward"), "/Timers");
    EXPECT_EQ(instance("BackGroundMusic"), "/MenuMusic");
    EXPECT_TRUE(instance("GamePlayScript").is_null()) << "no level is loaded";
}

}  // namespace
}  // namespace hp
