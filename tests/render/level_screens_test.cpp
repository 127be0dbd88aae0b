// Every level in the window under Xvfb, at its start and in the middle of its
// fight, kept under <build>/level_screens for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/png_picture.h"
#include "render/window_drive.h"

namespace hp {
namespace {

namespace fs = std::filesystem;

const std::string frames = R"({"op":"frames","dt":0.05,"n":)";

std::string parameter(const char* field, const Json& value) {
    return Json{{"op", "set"}, {"component", "Level_Selection"}, {"field", field}, {"value", value}}.dump();
}

std::string key(int code, bool down) {
    return Json{{"op", "key"}, {"code", code}, {"down", down}}.dump();
}

// The level as its level-select button starts it, a look at it once the
// player is in cover (on foot) or the opening camera has handed over (in the
// vehicle), then a look at the fight a second and a half into a burst of
// fire, before the first grenades go off.
std::vector<std::string> levelScript(int number, const Json& row, const fs::path& dir) {
    const std::string name = (number < 10 ? "level_0" : "level_") + std::to_string(number);
    const bool onFoot = row["mode"] == 1;
    std::vector<std::string> script = {
        parameter("currentLevel", number),        parameter("currentMode", row["mode"]),
        parameter("currentDifficulty", row["difficulty"]), parameter("currentSkybox", row["sky"]),
        parameter("CurrentEnemies", row["enemies"]), parameter("currentTime", row["time"]),
        R"({"op":"load","scene":"Level"})",       frames + (onFoot ? "60}" : "100}"),
        testing::shot(dir / (name + "_start.png"))};
    const int aim = 324, fire = ' ';
    if (onFoot) script.insert(script.end(), {key(aim, true), frames + "10}"});
    script.insert(script.end(), {key(fire, true), frames + "30}", testing::shot(dir / (name + "_fight.png")),
                                 key(fire, false),
                                 R"({"op":"get","component":"EnemyBehavior","field":"IsPlayerFiring"})"});
    if (onFoot) script.push_back(key(aim, false));
    return script;
}

TEST(LevelScreens, EachLevelAtItsStartAndMidFightLooksLikeItselfAndNoOtherShot) {
    std::ifstream file(std::string(HP_ASSET_DIR) + "/levels.json");
    const Json table = Json::parse(file)["levels"];
    ASSERT_EQ(table.size(), 20u);
    const testing::AssetCopy copy;
    const fs::path dir = testing::screenshotDir("level_screens");
    std::vector<std::string> script, names;
    for (int number = 1; number <= 20; ++number) {
        const std::vector<std::string> level = levelScript(number, table[number - 1], dir);
        script.insert(script.end(), level.begin(), level.end());
        const std::string name = (number < 10 ? "level_0" : "level_") + std::to_string(number);
        names.insert(names.end(), {name + "_start", name + "_fight"});
    }
    script.push_back(R"({"op":"quit"})");
    const std::vector<Json> answers = testing::drive(copy, script);
    ASSERT_EQ(answers.size(), script.size());
    for (const Json& answer : answers) EXPECT_EQ(answer["ok"], true) << answer;
    for (const Json& answer : answers) {
        if (answer.contains("value")) {
            EXPECT_EQ(answer["value"], true) << "the burst of fire alerted no soldier";
        }
    }

    std::vector<testing::PngPicture> pictures;
    for (const std::string& name : names) {
        pictures.push_back(testing::PngPicture::read(dir / (name + ".png")));
        EXPECT_EQ(pictures.back().width, 1280) << name;
        EXPECT_GT(pictures.back().distinctColours(), 24u) << name << " looks blank";
    }
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(pictures[a].meanDifference(pictures[b]), 2.0) << names[a] << " looks like " << names[b];
}

}  // namespace
}  // namespace hp
