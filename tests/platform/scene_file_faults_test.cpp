/*
 * Loads damaged or contradictory scene and template files and checks the error text they give.
 * Tests write the files through the fixture's assets, load them by name with loadError() or
 * through the console, and search the message for the file, the place and the fault. Several tests
 * write the same file again for each case, so a load must read the current text.
 */
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/engine.h"
#include "support/scene_assets_fixture.h"

namespace hp {
namespace {

struct SceneFileFaults : testing::SceneAssetsFixture {
    // Gives the error message, or "loaded" on success, so one string comparison covers both
    // outcomes. An exception of another type passes through and fails the test.
    std::string loadError(const std::string& scene) {
        try {
            engine.scenes().loadNow(scene, engine);
        } catch (const SceneFileError& e) {
            return e.what();
        }
        return "loaded";
    }
};

TEST_F(SceneFileFaults, ChildrenNestedTenThousandDeepAreRefused) {
    std::string objects;
    // Each round opens an object and an array, two levels, so the file nests about 20000 levels
    // deep against a limit of 256.
    for (int i = 0; i < 10000; ++i) objects += R"({"name": "C", "children": [)";
    objects += R"({"name": "Leaf"})";
    for (int i = 0; i < 10000; ++i) objects += "]}";
    assets.scene("Level", R"({"scene": "Level", "objects": [)" + objects + "]}");
    const std::string error = loadError("Level");
    EXPECT_NE(error.find("Level.json: malformed JSON at /objects/C/children/C"), std::string::npos) << error.substr(0, 300);
    EXPECT_NE(error.find("values nest deeper than 256 levels"), std::string::npos) << error.substr(0, 300);
}

TEST_F(SceneFileFaults, AFilesOwnNameAndBuildIndexMustMatchTheBuildList) {
    const struct {
        const char* document;
        const char* mustName;
    } cases[] = {
        {R"({"scene": "Start", "buildIndex": 1})", "Level.json: /: the file calls itself \"Start\", not \"Level\""},
        {R"({"scene": "Level", "buildIndex": 0})", "Level.json: /: buildIndex 0 but the build list has it at 1"},
        {R"({"scene": "Level", "buildIndex": 5})", "Level.json: /: buildIndex 5 but the build list has it at 1"},
    };
    // Level stands at build index 1. A file may leave buildIndex out, but one that states it must
    // agree.
    for (const auto& c : cases) {
        assets.scene("Level", c.document);
        const std::string error = loadError("Level");
        EXPECT_NE(error.find(c.mustName), std::string::npos) << c.document << " -> " << error;
    }
    assets.scene("Other", R"({"scene": "Other", "buildIndex": 1})");
    EXPECT_NE(loadError("Other").find("buildIndex 1 but the scene is not in the build list"), std::string::npos);
    assets.scene("Level", R"({"scene": "Level", "buildIndex": 1})");
    EXPECT_EQ(loadError("Level"), "loaded");
}

TEST_F(SceneFileFaults, ARawByteInAFileIsAnAnswerNotACrash) {
    // The hex escape ends before v, which is no hex digit, so the name holds the single byte 0xFF.
    // That byte never occurs in valid UTF-8.
    assets.scene("Level", "{\"scene\": \"Le\xffvel\"}");
    Console console(engine, 1.0f / 60.0f);
    const Json answer = Json::parse(console.handleLine(R"({"op":"load","scene":"Level"})"));
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("/scene: "), std::string::npos) << answer.dump();
    // The byte is quoted as the four characters \xFF, which keeps the answer itself valid JSON.
    EXPECT_NE(answer["error"].get<std::string>().find("\\xFF"), std::string::npos) << answer.dump();
    EXPECT_EQ(Json::parse(console.handleLine(R"({"op":"frames","n":2})"))["ok"], true);
}

TEST_F(SceneFileFaults, APlacedTemplateWithANameThatIsNoTextIsALoadError) {
    assets.templateFile("Crate", R"({"template": "Crate", "object": {"name": "Crate"}})");
    assets.scene("Level", R"({"scene": "Level", "objects": [{"template": "Crate", "name": [{"name": "Lid"}]}]})");
    // The whole message is compared. Since the name cannot be read as text, the object's place is
    // given as /?.
    EXPECT_EQ(loadError("Level"), assets.dir().string() + "/scenes/Level.json: /?: \"name\" has the wrong type");
}

TEST_F(SceneFileFaults, AMalformedTemplateFileNamesItselfAndTheFault) {
    // The faults are a key given twice, a comma before a closing bracket, and 1e999, which is too
    // large for a double.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {R"({"template": "Crate", "object": {"name": "Crate", "name": "Lid"}})", "Crate.json: malformed JSON at /object/name"},
        {R"({"template": "Crate", "object": {"name": "Crate", "children": [{"name": "Lid"},]}})",
         "Crate.json: malformed JSON at /object/children"},
        {R"({"template": "Crate", "object": {"name": "Crate", "layer": 1e999}})", "Crate.json: malformed JSON at /object/layer"},
    };
    assets.scene("Level", R"({"scene": "Level", "objects": [{"template": "Crate"}]})");
    for (const auto& c : cases) {
        assets.templateFile("Crate", c.text);
        const std::string error = loadError("Level");
        EXPECT_NE(error.find("Level.json: /?: template failed: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(SceneFileFaults, ControlCharactersQuotedFromAFileKeepTheErrorOnOneLine) {
    // In these raw strings the backslash sequences reach the JSON parser, which turns them into
    // real control characters. They come back in an object's name, in a key and in the scene's own
    // name, and must be quoted as \x sequences.
    const char* documents[] = {
        R"({"scene": "Level", "objects": [{"name": "Line\nBreak", "colour": 1}]})",
        R"({"scene": "Level", "objects": [{"odd\r\nkey": [}]})",
        R"({"scene": "Bell\u0007"})",
    };
    for (const char* document : documents) {
        assets.scene("Level", document);
        const std::string error = loadError("Level");
        EXPECT_EQ(error.find_first_of("\n\r\x07"), std::string::npos) << document << " -> " << error;
        EXPECT_NE(error.find("\\x"), std::string::npos) << document << " -> " << error;
        EXPECT_NE(error.find("Level.json: "), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace hp
