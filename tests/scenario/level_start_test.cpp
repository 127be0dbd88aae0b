/*
 * Checks what the level scene contains and how it starts when nothing has chosen a level. The
 * first test pipes JSON commands into the game binary and matches the answers to the commands by
 * position. The second loads the scene inside the test process, then uses the type registry and
 * the object tree to verify references and the per-level groups.
 */
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "level_session.h"
#include "platform/paths/path_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/render/renderer.h"

namespace hp::scenario {
namespace {

// The level parameters' defaults hold only in a fresh process: run the binary.
std::vector<Json> driveFreshGame(const std::vector<Json>& commands) {
    // A random directory name gives each run an empty profile, so stored preferences from another
    // run cannot change the defaults.
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("hp-level-" + std::to_string(std::random_device{}()));
    std::string script;
    // dump() without an indent yields a single line, which makes each line of the script one
    // command.
    for (const Json& c : commands) script += c.dump() + "\n";
    // The script sits inside single quotes in the shell, so no command may contain an apostrophe.
    // Printing it through '%s' keeps percent signs and backslashes literal.
    const std::string command = "printf '%s' '" + script + "' | " + HP_BINARY + " drive --log /dev/null --data-dir " +
                                dataDir.string();
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    // A line longer than the buffer arrives in several pieces. They are appended unchanged, and
    // splitting into lines waits until all output is read.
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // pclose waits for the process to end, so the data directory is removed only after the game
    // has stopped using it.
    EXPECT_EQ(::pclose(pipe), 0);
    std::filesystem::remove_all(dataDir);
    std::vector<Json> answers;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
    return answers;
}

Json object(const std::string& path) { return {{"op", "object"}, {"path", path}}; }
// Without a path the command names only the component, as for the Level_Selection and
// RenderSettings fields below.
Json get(const char* component, const char* field, const char* path = nullptr) {
    Json c{{"op", "get"}, {"component", component}, {"field", field}};
    if (path) c["path"] = path;
    return c;
}

TEST(LevelStart, StartingTheLevelSceneDirectlyPlaysLevelOneInTheVehicleWithTheDefaults) {
    // The checks below address answers by index, so a command added or moved here shifts their
    // numbers.
    const std::vector<Json> answers = driveFreshGame({
        {{"op", "load"}, {"scene", 4}},
        {{"op", "frames"}, {"n", 1}},
        {{"op", "time"}},
        get("GamePlayScript", "EnemiesRemainig"),
        get("GamePlayScript", "starHeadShot"),
        get("RenderSettings", "skybox"),
        get("Text", "text", "/Canvas/Timer"),
        get("Level_Selection", "currentDifficulty"),
        object("/PlayerVehicle"),
        object("/PlayerOnFoot"),
        object("/Levels/Level1"),
        object("/Enemies/Level1"),
        object("/WayPoints/Level1"),
        object("/VehicleEnemies/Level1"),
        object("/Levels/Level2"),
        object("/WayPoints/Level20"),
    });
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(answers.size(), 16u);
    for (const Json& a : answers) EXPECT_EQ(a["ok"], true) << a.dump();
    // Mode 2 waits, frozen, for the opening camera.
    EXPECT_EQ(answers[2]["timeScale"], 0);
    EXPECT_EQ(answers[2]["fixedDeltaTime"], 0.02);
    EXPECT_EQ(answers[3]["value"], 20);
    EXPECT_EQ(answers[4]["value"], 1);
    EXPECT_EQ(answers[5]["value"]["material"], "sky_day");
    EXPECT_EQ(answers[6]["value"], "00:00");
    EXPECT_EQ(answers[7]["value"], 1.0);
    EXPECT_EQ(answers[8]["active"], true);
    EXPECT_EQ(answers[9]["active"], false);
    // Answers 10 to 13 are the four Level1 groups. Answers 14 and 15 are groups of other levels,
    // which must be off.
    for (std::size_t i = 10; i < 14; ++i) EXPECT_EQ(answers[i]["active"], true) << answers[i].dump();
    for (std::size_t i = 14; i < 16; ++i) EXPECT_EQ(answers[i]["active"], false) << answers[i].dump();
}

TEST(LevelStart, TheSceneSuppliesEveryReferenceAndAChildPerLevelInEveryGroup) {
    LevelSession game;
    game.play(1, 1);
    const TypeInfo& controller = *TypeRegistry::instance().find("GamePlayScript");
    // Walking the registered fields means that a field newly added to the controller is covered
    // without changing this test. Static fields are skipped because they do not belong to the
    // scene's object.
    for (const FieldInfo& field : controller.fields) {
        if (field.isStatic) continue;
        const Json value = game.controller(field.name.c_str());
        if (value.is_array())
            for (const Json& entry : value) EXPECT_FALSE(entry.is_null()) << field.name;
        else EXPECT_FALSE(value.is_null()) << field.name;
    }
    for (const char* group : {"/Levels", "/Enemies", "/WayPoints", "/VehicleEnemies", "/SpawnPoints", "/HidePoints"}) {
        const GameObject& root = game.console.objectAt(group);
        // Fatal on a mismatch, because the loop below takes children 0 to 19 by index. Child n - 1
        // must be named for level n, so the order matters as well as the count.
        ASSERT_EQ(root.childCount(), 20) << group;
        for (int n = 1; n <= 20; ++n) EXPECT_EQ(root.child(n - 1)->name, "Level" + std::to_string(n)) << group;
    }
    for (int n = 1; n <= 20; ++n) {
        const std::string level = "Level" + std::to_string(n);
        const GameObject& paths = game.console.objectAt("/WayPoints/" + level);
        // Levels may have more than two paths, but only the first two are checked, each needing at
        // least two children.
        ASSERT_GE(paths.childCount(), 2) << level;
        for (int p = 0; p < 2; ++p) {
            EXPECT_NE(paths.child(p)->getComponent<PathManager>(), nullptr) << level;
            EXPECT_GE(paths.child(p)->childCount(), 2) << level;
        }
        EXPECT_EQ(game.console.objectAt("/SpawnPoints/" + level).childCount(), 1) << level;
        EXPECT_EQ(game.console.objectAt("/HidePoints/" + level).childCount(), 3) << level;
        const GameObject& ground = game.console.objectAt("/Levels/" + level + "/Ground");
        EXPECT_NE(ground.getComponent<Renderer>(), nullptr) << level;
        EXPECT_NE(ground.getComponent<BoxCollider>(), nullptr) << level;
    }
    // Expected number of weapon models under each holder, in the order of the playerWeapons array,
    // whose entries are object paths.
    const int models[] = {7, 6, 7, 6};
    const Json holders = game.controller("playerWeapons");
    for (std::size_t h = 0; h < 4; ++h)
        EXPECT_EQ(game.console.objectAt(holders[h].get<std::string>()).childCount(), models[h]) << holders[h];
}

}  // namespace
}  // namespace hp::scenario
