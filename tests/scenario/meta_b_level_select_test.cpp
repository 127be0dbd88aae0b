/*
 * Checks the level select scene: which levels are open, which stars they show, how the two pages
 * turn, and what picking a level hands on to the briefing and the level itself. Progress is
 * written to the profile before the scene opens, and the screen is then read through its buttons,
 * sprites and active flags. The pick is read from the static fields of Level_Selection, which
 * outlive a scene load and so carry over from one pick to the next.
 */
#include <fstream>
#include <string>

#include "level/Level_Selection.h"
#include "meta_a_session.h"

namespace hp::scenario {
namespace {

// Levels 1 to 10 sit on the first page and 11 to 20 on the second, so 12 gives
// /Canvas/Page2/Level12.
std::string levelButton(int number) {
    return "/Canvas/Page" + std::to_string(number <= 10 ? 1 : 2) + "/Level" + std::to_string(number);
}

struct LevelSelect : MetaSession {
    void open() {
        load(2);
        frame();
    }
    // A click that reaches no usable button still answers ok, so run() does not fail; only this
    // flag tells whether it landed.
    bool clicked(const std::string& path) { return click(path)["clicked"].get<bool>(); }
    std::string sprite(const std::string& path) { return get("Image", "sprite", path).get<std::string>(); }
    // Reads activeSelf, the object's own flag, so that buttons on the page not shown can be judged
    // as well.
    bool locked(int number) {
        const std::string b = levelButton(number);
        return !interactable(b) && run({{"op", "object"}, {"path", b + "/Lock"}})["activeSelf"].get<bool>() &&
               !run({{"op", "object"}, {"path", b + "/Label"}})["activeSelf"].get<bool>();
    }
};

TEST(MetaBLevelSelect, OpensLevelsUpToLevelsPlusOneWithTheirLatestStars) {
    LevelSelect game;
    // Ten levels done opens 1 to 11. The star keys count from zero: star0 belongs to level 1 and
    // star11 to level 12.
    game.setPref("levels", 10);
    game.setPref("star0", 3);
    game.setPref("star1", 1);
    game.setPref("star2", 2);
    game.setPref("star11", 3);  // level 12 is locked: its stars stay hidden
    game.open();
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(game.locked(n), n > 11) << "level " << n;
    // One row for each of levels 1 to 4. Level 4 has no star key and must show three empty stars.
    const int expected[][3] = {{1, 1, 1}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    for (int level = 0; level < 4; ++level)
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(game.sprite(levelButton(level + 1) + "/Star" + std::to_string(s + 1)),
                      expected[level][s] ? "star_full" : "star_empty")
                << "level " << level + 1 << " star " << s + 1;
    game.click("/Canvas/Next");
    EXPECT_TRUE(game.active(levelButton(11) + "/Star1"));
    EXPECT_FALSE(game.active(levelButton(12) + "/Star1"));
    EXPECT_FALSE(game.clicked(levelButton(12)));
}

TEST(MetaBLevelSelect, LevelNextTwiceCannotHappen) {
    LevelSelect game;
    game.open();
    EXPECT_FALSE(game.clicked("/Canvas/Previous"));  // page 1 is already shown
    EXPECT_TRUE(game.clicked("/Canvas/Next"));
    EXPECT_TRUE(game.active("/Canvas/Page2"));
    EXPECT_FALSE(game.active("/Canvas/Page1"));
    EXPECT_FALSE(game.clicked("/Canvas/Next"));
    EXPECT_TRUE(game.clicked("/Canvas/Previous"));
    EXPECT_TRUE(game.active("/Canvas/Page1"));
    EXPECT_TRUE(game.clicked("/Canvas/Next"));
}

TEST(MetaBLevelSelect, ALevelButtonSetsItsTableRowAndTheBriefingStartsTheLevelScene) {
    std::ifstream file(std::string(HP_ASSET_DIR) + "/levels.json");
    const Json table = Json::parse(file)["levels"];
    ASSERT_EQ(table.size(), 20u);
    LevelSelect game;
    game.setPref("levels", 20);
    for (int number : {20, 7}) {
        game.open();
        if (number > 10) game.click("/Canvas/Next");
        // Both flags start out true, so a row without vehicles or drones passes only if the click
        // clears them.
        for (const char* stored : {"isEnemyVehicle", "isEnemyDrone"})
            game.run({{"op", "set"}, {"component", "Level_Selection"}, {"field", stored}, {"value", true}});
        ASSERT_TRUE(game.clicked(levelButton(number)));
        // Rows count from zero, so level 20 is row 19.
        const Json& row = table[static_cast<std::size_t>(number - 1)];
        EXPECT_EQ(Level_Selection::currentLevel, number);
        EXPECT_EQ(Level_Selection::currentMode, row["mode"].get<int>());
        EXPECT_FLOAT_EQ(Level_Selection::currentDifficulty, row["difficulty"].get<float>());
        EXPECT_EQ(Level_Selection::currentSkybox, row["sky"].get<int>());
        EXPECT_EQ(Level_Selection::CurrentEnemies, row["enemies"].get<int>());
        EXPECT_FLOAT_EQ(Level_Selection::currentTime, row["time"].get<float>());
        EXPECT_EQ(Level_Selection::isEnemyVehicle, row.value("vehicles", 0) > 0);
        EXPECT_EQ(Level_Selection::isEnemyDrone, row.value("drones", 0) > 0);
        game.seconds(0.5f);
        EXPECT_EQ(game.run({{"op", "time"}})["sceneIndex"], 3) << "level " << number;
    }
    // The briefing's start spends the energy and loads build index 4, which must load.
    game.click("/Canvas/Start");
    // The loop's last pick was level 7, so this start is made from that level's briefing.
    game.seconds(3);
    EXPECT_EQ(game.run({{"op", "time"}})["sceneIndex"], 4);
    // No failure reads as an empty string; otherwise the check prints the loader's message.
    EXPECT_EQ(game.engine.scenes().failure().value_or(""), "");
}

}  // namespace
}  // namespace hp::scenario
