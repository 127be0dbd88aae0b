/*
 * Builds two pages of level buttons by hand and checks what the level selection screen makes of
 * them. A test writes progress to PlayerPrefs, runs one frame so that the screen can act on it,
 * and then reads the buttons back by level number. The helpers find a button's parts by child
 * position, so they depend on the order in which addButton creates them. The chosen mode, level
 * and other settings are read from static members, not from the screen object.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/Level_Selection.h"
#include "platform/engine.h"
#include "platform/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace hp {
namespace {

// Two pages of ten locked level buttons, each with label, three stars and a lock.
struct LevelPages {
    Engine engine;
    Level_Selection* screen = nullptr;

    LevelPages() {
        GameObject* holder = engine.create("LevelSelect");
        screen = holder->addComponent<Level_Selection>();
        screen->LevelStarSprite = {Sprite{"star_empty"}, Sprite{"star_full"}};
        for (int p = 0; p < 2; ++p) {
            GameObject* page = engine.create("Page" + std::to_string(p + 1));
            screen->LevelsPanels[static_cast<std::size_t>(p)] = page;
            for (int slot = 0; slot < 10; ++slot) addButton(*page);
        }
    }
    // Creation order fixes the child indices the helpers rely on: label 0, stars 1 to 3, lock 4.
    void addButton(GameObject& page) {
        GameObject* button = engine.create("Level", &page);
        button->addComponent<Button>()->interactable = false;
        engine.create("Label", button);
        for (int s = 0; s < 3; ++s) engine.create("Star", button)->addComponent<Image>()->sprite.name = "star_empty";
        engine.create("Lock", button)->setActive(false);
    }
    // Levels count from 1, children from 0: level 10 is child 9 of the first page, level 11 is
    // child 0 of the second.
    GameObject& button(int number) { return *screen->LevelsPanels[number <= 10 ? 0 : 1]->child((number - 1) % 10); }
    // Also expects lock and label never to show together or be hidden together. The label counts
    // as shown only if the first star is active too.
    bool open(int number) {
        GameObject& b = button(number);
        const bool lockShown = b.child(4)->activeSelf();
        const bool labelShown = b.child(0)->activeSelf() && b.child(1)->activeSelf();
        EXPECT_EQ(lockShown, !labelShown) << "level " << number;
        return b.getComponent<Button>()->interactable && labelShown;
    }
    std::string star(int number, int s) { return button(number).child(s)->getComponent<Image>()->sprite.name; }
};

TEST(LevelSelection, OpensEveryCompletedLevelAndTheNextOne) {
    struct Case {
        int levels;  // -1: never stored
        int lastOpen;
    };
    // One more level is open than was completed, up to 20: 19 opens 20, while 20 and 25 stay at
    // 20.
    for (const Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 2}, Case{10, 11}, Case{19, 20}, Case{20, 20}, Case{25, 20}}) {
        LevelPages pages;
        if (c.levels >= 0) PlayerPrefs::setInt("levels", c.levels);
        pages.engine.frame(1.0f / 60);
        for (int n = 1; n <= 20; ++n) EXPECT_EQ(pages.open(n), n <= c.lastOpen) << "levels " << c.levels << ", level " << n;
    }
}

TEST(LevelSelection, ShowsEachOpenLevelsStoredStarsOnly) {
    LevelPages pages;
    PlayerPrefs::setInt("levels", 3);
    for (int i = 0; i < 4; ++i) PlayerPrefs::setInt("star" + std::to_string(i), i);  // level 1 has 0 stars ... level 4 has 3
    // Star keys count from 0, so this belongs to level 6, which stays locked with three levels
    // completed.
    PlayerPrefs::setInt("star5", 3);
    pages.engine.frame(1.0f / 60);
    // Level 3 has two stars stored, so s = 1 and 2 are full and s = 3 is empty.
    for (int level = 1; level <= 4; ++level)
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(pages.star(level, s), s <= level - 1 ? "star_full" : "star_empty") << level << "/" << s;
    EXPECT_EQ(pages.star(6, 1), "star_empty");
    EXPECT_FALSE(pages.button(6).child(1)->activeSelf());
}

TEST(LevelSelection, SettersStoreTheirValuesAndBadLevelNumbersAreRefused) {
    LevelPages pages;
    pages.screen->ModeSelection(1);
    pages.screen->CurrentDifficlulty(1.5f);
    pages.screen->SkyboxSelection(3);
    pages.screen->totalNumberOfEnemies(12);
    pages.screen->SetLeveltime(95.5f);
    pages.screen->LevelSelection(7);
    EXPECT_EQ(Level_Selection::currentMode, 1);
    EXPECT_FLOAT_EQ(Level_Selection::currentDifficulty, 1.5f);
    EXPECT_EQ(Level_Selection::currentSkybox, 3);
    EXPECT_EQ(Level_Selection::CurrentEnemies, 12);
    EXPECT_FLOAT_EQ(Level_Selection::currentTime, 95.5f);
    EXPECT_EQ(Level_Selection::currentLevel, 7);
    // Covers both sides of the range 1 to 20; the 7 chosen above must survive each refused call.
    for (int bad : {0, -3, 21}) {
        pages.screen->LevelSelection(bad);
        EXPECT_EQ(Level_Selection::currentLevel, 7) << bad;
    }
}

}  // namespace
}  // namespace hp
