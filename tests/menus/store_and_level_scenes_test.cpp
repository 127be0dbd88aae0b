/*
 * Loads the start, level and shop scenes through MenuScene and checks their assets, button wiring
 * and screen positions. Rectangles are in screen units with y growing upwards, so a large min.y
 * means near the top edge.
 */
#include <gtest/gtest.h>

#include "menu_scene.h"

namespace hp {
namespace {

using testing::MenuScene;

// Starts with the object itself and climbs to the root, so the strip counts as inside too. It is
// the exception passed to the button check.
bool inCarousel(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->name == "Strip") return true;
    return false;
}

TEST(StoreAndLevelScenes, PicturesAndSoundsComeFromTheCatalogue) {
    for (const char* name : {"Start", "LevelSelect", "Shop"}) {
        SCOPED_TRACE(name);
        MenuScene(name, false).expectCataloguedAssets();
    }
}

// Carousel cards scroll past the screen's edges by design; everything else must be reachable.
TEST(StoreAndLevelScenes, ButtonsCallTheirScreenSitOnScreenAndBackIsTopLeft) {
    for (const char* name : {"LevelSelect", "Shop"}) {
        SCOPED_TRACE(name);
        MenuScene(name, false).expectButtonsCallTheirScreenOnScreen(inCarousel);
    }
    const Rect back = MenuScene("LevelSelect", false).screenRect("/Canvas/Back");
    EXPECT_TRUE(back.max().x < 160 && back.min.y > 600);
    MenuScene shop("Shop", false);
    EXPECT_TRUE(shop.screenRect("/Canvas/TopBar/Back").max().x < 160);
    for (const char* balance : {"Cash", "Gold", "Energy"})
        EXPECT_GT(shop.screenRect(std::string("/Canvas/TopBar/") + balance).min.y, 600);
}

TEST(StoreAndLevelScenes, TheCardInTheMiddleSitsBetweenTheTabsAndTheRatings) {
    MenuScene shop("Shop", false);
    // The carousel places its cards while frames run, so the card is measured only after a few of
    // them.
    for (int i = 0; i < 3; ++i) shop.engine.frame(1.0f / 60);
    const Rect card = shop.screenRect("/Canvas/RiflesPanel/Carousel/Strip/Rifle0");
    // The centre is min.x plus half the width, and has to fall within 2 of 640.
    EXPECT_NEAR(card.min.x + card.size.x / 2, 640, 2);
    EXPECT_GT(card.min.y, shop.screenRect("/Canvas/Power").max().y);
    EXPECT_LT(card.max().y, shop.screenRect("/Canvas/Tabs/Rifles").min.y);
}

}  // namespace
}  // namespace hp
