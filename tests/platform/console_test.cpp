/*
 * Drives the text console as a script would: one JSON command goes in as a line, one JSON answer
 * comes back, and the tests check the answer, the engine behind it, or both. Scenes are written to
 * a temporary asset directory and loaded by command, after which objects are named by path. Frames
 * run when a command such as frames, seconds or wait asks for them, so input and destroy commands
 * show their effect only after a later one of these. The closing tests send broken or oversized
 * input and check that the console refuses it and keeps answering.
 */
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "platform/scene_path.h"
#include "support/counting_component.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

using testing::Counter;

struct ConsoleTest : ::testing::Test {
    testing::TempAssets assets;
    Engine engine;
    // Declared after engine because it is built from it; members are destroyed in reverse, so the
    // console also goes first. The second argument is the frame length for commands that give no
    // dt of their own.
    Console console{engine, 1.0f / 60.0f};

    ConsoleTest() {
        // A scene's place in this list is the index the console reports: Level is 1, and a wait
        // for scene 0 asks for Start.
        assets.buildList(R"(["Start", "Level", "Door"])");
        // One animator with a parameter of each type, and a button whose onClick calls
        // setBool("Open", true) on it. A click and a console call therefore reach the same method
        // and can be compared.
        assets.scene("Door", R"({"scene": "Door", "objects": [
            {"name": "Door", "components": [{"type": "Animator", "fields": {"controller": {
                "parameters": [{"name": "Open", "type": "bool"}, {"name": "Knocks", "type": "int"},
                               {"name": "Speed", "type": "float"}, {"name": "Slam", "type": "trigger"}],
                "layers": [{"states": [{"name": "Shut", "length": 1}]}]}}}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "OpenDoor", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button",
                    "fields": {"onClick": [{"target": "/Door", "component": "Animator", "method": "setBool",
                                            "args": ["Open", true]}]}}]}]}]})");
        // The two Counters carry different values, 4 and 9, so an answer taken from the wrong one
        // shows. Pause starts inactive, which the tests on activation, finding and waiting rely
        // on.
        assets.scene("Level", R"({"scene": "Level", "objects": [
            {"name": "Canvas", "children": [{"name": "Pause", "active": false}]},
            {"name": "GamePlay", "tag": "scripts", "components": [{"type": "Counter", "fields": {"designerValue": 4}}]},
            {"name": "Second", "components": [{"type": "Counter", "fields": {"designerValue": 9}}]}]})");
        engine.scenes().setAssetDirectory(assets.dir());
    }
    // Parses the answer as well, so a reply that is not well-formed JSON fails the calling test.
    Json run(const std::string& line) { return Json::parse(console.handleLine(line)); }
};

TEST_F(ConsoleTest, StartsEmptyLoadsAndRunsFrames) {
    // Before the first load there is no current scene, which reads as index -1.
    EXPECT_EQ(run(R"({"op":"time"})")["sceneIndex"], -1);
    EXPECT_EQ(run(R"({"op":"load","scene":"Level"})")["ok"], true);
    EXPECT_EQ(run(R"({"op":"get","component":"Counter","field":"designerValue"})")["value"], 4);
    EXPECT_EQ(run(R"({"op":"frames","n":3})")["ok"], true);
    const Json time = run(R"({"op":"time"})");
    EXPECT_EQ(time["frame"], 3);
    EXPECT_EQ(time["sceneIndex"], 1);
    EXPECT_EQ(time["sceneName"], "Level");
    // Three frames at the default 1/60 s make 0.05 s.
    EXPECT_NEAR(time["time"].get<double>(), 0.05, 1e-6);
    // The given dt replaces the default for this command: one second in steps of 0.1, on top of
    // the 0.05 already run, gives 1.05.
    run(R"({"op":"seconds","t":1.0,"dt":0.1})");
    EXPECT_NEAR(run(R"({"op":"time"})")["unscaledTime"].get<double>(), 1.05, 1e-4);
}

TEST_F(ConsoleTest, StaticMethodsNeedNoInstance) {
    Counter::liveAwakes = 7;
    // The method answers the old count, 7, and sets both static counters to its argument, 2. No
    // scene is loaded, so there is no Counter the call could have used.
    EXPECT_EQ(run(R"({"op":"call","component":"Counter","method":"ResetLive","arg":2})")["value"], 7);
    EXPECT_EQ(Counter::liveAwakes, 2);
    EXPECT_EQ(Counter::liveStarts, 2);
}

TEST_F(ConsoleTest, StaticAccessorAnswersItsInstancesPath) {
    // Without an instance the answer leaves "value" out altogether; a script has to test for the
    // key.
    EXPECT_FALSE(run(R"({"op":"call","component":"Counter","method":"First"})").contains("value"));
    run(R"({"op":"load","scene":"Level"})");
    EXPECT_EQ(run(R"({"op":"call","component":"Counter","method":"First"})")["value"], "/GamePlay");
}

TEST_F(ConsoleTest, GetSetAndCallByComponentPathOrIndex) {
    run(R"({"op":"load","scene":"Level"})");
    // "index" counts the matching components from 0, so 1 is the Counter on Second.
    EXPECT_EQ(run(R"({"op":"get","component":"Counter","field":"designerValue","index":1})")["value"], 9);
    EXPECT_EQ(run(R"({"op":"set","component":"Counter","field":"designerValue","path":"/Second","value":11})")["ok"], true);
    EXPECT_EQ(run(R"({"op":"get","component":"Counter","field":"designerValue","path":"/Second"})")["value"], 11);
    EXPECT_EQ(run(R"({"op":"call","component":"Counter","method":"Add","arg":5})")["ok"], true);
    // With neither path nor index the first Counter is meant: 4 + 5 = 9. Second holds 11 by now,
    // so the 9 cannot have come from there.
    EXPECT_EQ(run(R"({"op":"get","component":"Counter","field":"designerValue"})")["value"], 9);
    // "args" carries a list of arguments, where "arg" above carries a single one.
    EXPECT_EQ(run(R"({"op":"call","component":"Counter","method":"Twice","args":[21]})")["value"], 42);

    // "enabled" is set like a declared field but must reach the component's real state, so the
    // object is asked directly as well.
    run(R"({"op":"set","component":"Counter","field":"enabled","path":"/Second","value":false})");
    EXPECT_EQ(run(R"({"op":"get","component":"Counter","field":"enabled","path":"/Second"})")["value"], false);
    EXPECT_FALSE(GameObject::find("Second")->getComponent<Counter>()->isActiveAndEnabled());

    // An object reference is written and read back as a path. Pause is inactive here, so a path
    // must resolve to inactive objects too.
    run(R"({"op":"set","component":"Counter","field":"partner","value":"/Canvas/Pause"})");
    EXPECT_EQ(run(R"({"op":"get","component":"Counter","field":"partner"})")["value"], "/Canvas/Pause");
    EXPECT_TRUE(run(R"({"op":"get","component":"Counter","field":"friends"})")["value"].empty());
}

TEST_F(ConsoleTest, StaticFieldsAreReachableWithoutAnInstance) {
    // Static fields outlive the engine of each test, so the value is set here rather than taken as
    // 0.
    Counter::liveAwakes = 0;
    EXPECT_EQ(run(R"({"op":"get","component":"Counter","field":"liveAwakes"})")["value"], 0);
    run(R"({"op":"set","component":"Counter","field":"liveAwakes","value":12})");
    EXPECT_EQ(Counter::liveAwakes, 12);
}

TEST_F(ConsoleTest, ObjectFindPrefsAndLog) {
    run(R"({"op":"load","scene":"Level"})");
    // One command both changes the object and reports it, and the answer shows the state after the
    // change.
    Json pause = run(R"({"op":"object","path":"/Canvas/Pause","active":true,"position":[1,2,3]})");
    EXPECT_EQ(pause["active"], true);
    EXPECT_EQ(pause["position"], Json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(run(R"({"op":"object","path":"/Canvas"})")["children"], Json::array({"Pause"}));
    // Asking about a missing object is a normal question with the answer false, not an error.
    EXPECT_EQ(run(R"({"op":"object","path":"/Nowhere"})")["exists"], false);
    EXPECT_EQ(run(R"({"op":"find","tag":"scripts"})")["paths"], Json::array({"/GamePlay"}));
    EXPECT_EQ(run(R"({"op":"find","component":"Counter"})")["paths"].size(), 2u);

    // With a value the command writes to the profile; without one, as below, it reads, and an
    // unknown key answers that it does not exist.
    run(R"({"op":"prefs","key":"cash","type":"int","value":500})");
    EXPECT_EQ(engine.profile().getInt("cash"), 500);
    EXPECT_EQ(run(R"({"op":"prefs","key":"sensitvity","type":"float"})")["exists"], false);

    Debug::log("marker line");
    const Json lines = run(R"({"op":"log"})")["lines"];
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["text"], "marker line");
    const auto last = lines.back()["n"].get<std::uint64_t>();
    // "since" is exclusive: given the number of the newest line, it returns nothing. A script can
    // pass the last number it saw and get only newer lines.
    EXPECT_TRUE(run(R"({"op":"log","since":)" + std::to_string(last) + "}")["lines"].empty());
}

// A script that reads the same things every frame asks for just those, and several finds in one look.
TEST_F(ConsoleTest, AnswersHoldOnlyTheFieldsAsked) {
    run(R"({"op":"load","scene":"Level"})");
    // Whole answers are compared, so a field that was not asked for would fail the test. "ok" and
    // "exists" are there without being asked.
    EXPECT_EQ(run(R"({"op":"object","path":"/Canvas/Pause","fields":["active"]})"),
              Json::parse(R"({"ok":true,"exists":true,"active":false})"));
    EXPECT_EQ(run(R"({"op":"object","path":"/Canvas","fields":["children","position"]})"),
              Json::parse(R"({"ok":true,"exists":true,"children":["Pause"],"position":[0,0,0]})"));
    EXPECT_EQ(run(R"({"op":"object","path":"/Nowhere","fields":["active"]})"), Json::parse(R"({"ok":true,"exists":false})"));
    // A missing object keeps its place in the list, so entry i belongs to path i.
    EXPECT_EQ(run(R"({"op":"object","paths":["/Canvas/Pause","/Nowhere","/Canvas"],"fields":["active"]})"),
              Json::parse(R"({"ok":true,"objects":[{"exists":true,"active":false},{"exists":false},
                                                   {"exists":true,"active":true}]})"));

    Counter::liveAwakes = 3;
    // Values come back without names, in the order asked. Instance fields, static fields and
    // "enabled" can be mixed: 9 from Second, 3 from the static counter, then true.
    EXPECT_EQ(run(R"({"op":"get","component":"Counter","fields":["designerValue","liveAwakes","enabled"],"path":"/Second"})"),
              Json::parse(R"({"ok":true,"values":[9,3,true]})"));
    // A single name in "fields" still gives a list, unlike "field" with its plain "value".
    EXPECT_EQ(run(R"({"op":"get","component":"Counter","fields":["designerValue"]})")["values"], Json::array({4}));

    // Each query gets its own list, in the order asked, and an empty one if nothing matches.
    // Objects given no tag in the scene answer to "Untagged"; GamePlay has a tag, so only Canvas
    // and Second remain.
    EXPECT_EQ(run(R"({"op":"find","each":[{"component":"Counter"},{"tag":"scripts"},{"name":"Pause"},{"tag":"Untagged"}]})"),
              Json::parse(R"({"ok":true,"found":[["/GamePlay","/Second"],["/GamePlay"],[],["/Canvas","/Second"]]})"))
        << "the inactive Pause is not found, as with a single find";
    Json tooMany = Json::array();
    // 65 is one more than the limit. The command is handed over as a Json value, so the refusal
    // comes without a text line being parsed.
    for (int i = 0; i < 65; ++i) tooMany.push_back(Json{{"tag", "scripts"}});
    EXPECT_NE(console.handle(Json{{"op", "find"}, {"each", tooMany}}).value("error", "").find("at most 64"), std::string::npos);

    run(R"({"op":"frames","n":2})");
    EXPECT_EQ(run(R"({"op":"time","fields":["sceneName","frame"]})"), Json::parse(R"({"ok":true,"frame":2,"sceneName":"Level"})"));
}

TEST_F(ConsoleTest, InputIsLatchedForTheNextFrames) {
    run(R"({"op":"touch","touches":[{"id":0,"x":100,"y":50,"dx":4,"dy":0,"phase":"moved"}]})");
    run(R"({"op":"key","code":27,"down":true})");
    run(R"({"op":"frames","n":1})");
    EXPECT_EQ(engine.input().touchCount(), 1);
    // keyDown holds only for the first frame after the press; key stays true for as long as the
    // key is held.
    EXPECT_TRUE(engine.input().keyDown(27));
    run(R"({"op":"frames","n":1})");
    // After two frames x is 100 + 4 = 104: dx has been added once, not once for each frame.
    EXPECT_FLOAT_EQ(engine.input().touch(0).position.x, 104.0f);
    EXPECT_TRUE(engine.input().key(27));
    EXPECT_FALSE(engine.input().keyDown(27));
    // The list stands for the touches now on the screen, so an empty one lifts the finger at the
    // next frame.
    run(R"({"op":"touch","touches":[]})");
    run(R"({"op":"key","code":27,"down":false})");
    run(R"({"op":"frames","n":1})");
    EXPECT_EQ(engine.input().touchCount(), 0);
    EXPECT_TRUE(engine.input().keyUp(27));
}

TEST_F(ConsoleTest, DestroyTakesTheObjectAtTheEndOfTheNextFrame) {
    run(R"({"op":"load","scene":"Level"})");
    EXPECT_EQ(run(R"({"op":"destroy","path":"/Canvas"})")["ok"], true);
    EXPECT_EQ(run(R"({"op":"object","path":"/Canvas"})")["exists"], true) << "still there until the frame ends";
    run(R"({"op":"frames","n":1})");
    EXPECT_EQ(run(R"({"op":"object","path":"/Canvas"})")["exists"], false);
    // Destroying a missing object is an error, while asking about one only answers that it does
    // not exist.
    EXPECT_EQ(run(R"({"op":"destroy","path":"/Canvas"})")["error"], "no object at \"/Canvas\"");
}

// The answer says whether the condition held and after how many game
// seconds; a condition on something not there yet just does not hold.
TEST_F(ConsoleTest, WaitRunsFramesUntilItsConditionHoldsOrTheTimeoutPasses) {
    struct Case {
        const char* wait;
        bool held;
        double seconds;
    };
    // All cases run with dt 0.05. The loaded scene holds before a frame is run, hence 0 s; six
    // updates take 6 x 0.05 = 0.3 s. The cases that do not hold run to their timeout, such as ten
    // frames for 0.5 s.
    const Case cases[] = {
        {R"({"op":"wait","scene":"Level","timeout":1})", true, 0},
        {R"({"op":"wait","scene":0,"timeout":1})", false, 1},
        {R"({"op":"wait","active":"/Canvas/Pause","timeout":0.5})", false, 0.5},
        {R"({"op":"wait","component":"Counter","field":"updates","path":"/Second","value":6,"timeout":1})", true, 0.3},
        {R"({"op":"wait","component":"Counter","field":"updates","path":"/Gone","value":1,"timeout":0.25})", false, 0.25},
    };
    for (const Case& c : cases) {
        // Loading again gives each case new Counters, so updates counted in an earlier case do not
        // help a later one.
        run(R"({"op":"load","scene":"Level"})");
        // Puts dt right after the opening brace. The trailing comma requires that the command has
        // at least one more member.
        const Json answer = run(std::string(c.wait).insert(1, R"("dt":0.05,)"));
        EXPECT_EQ(answer["held"], c.held) << c.wait << " -> " << answer.dump();
        EXPECT_NEAR(answer["seconds"].get<double>(), c.seconds, 1e-6) << c.wait;
    }
}

TEST_F(ConsoleTest, WaitStopsAsSoonAsTheObjectIsActive) {
    run(R"({"op":"load","scene":"Level"})");
    run(R"({"op":"set","component":"Counter","field":"partner","path":"/Second","value":"/Canvas/Pause"})");
    GameObject::find("Second")->getComponent<Counter>()->invoke("ShowPartner", 0.25f);
    // 0.125 and 0.25 are exact in binary, so two frames give exactly 0.25 and the seconds can be
    // compared without a tolerance.
    const Json answer = run(R"({"op":"wait","active":"/Canvas/Pause","timeout":5,"dt":0.125})");
    EXPECT_EQ(answer["held"], true);
    EXPECT_EQ(answer["seconds"], 0.25);
    // A zero timeout is refused even though Level is loaded and the condition would hold at once.
    EXPECT_EQ(run(R"({"op":"wait","scene":"Level","timeout":0})")["ok"], false);
}

TEST_F(ConsoleTest, ObjectAndComponentArgumentsAndResultsTravelAsPaths) {
    run(R"({"op":"load","scene":"Level"})");
    // The path becomes an object for the call, and the returned object becomes a path again. The
    // read of partner below shows that the call really stored it.
    EXPECT_EQ(run(R"({"op":"call","component":"Counter","method":"Befriend","arg":"/Canvas/Pause"})")["value"],
              "/Canvas/Pause");
    EXPECT_EQ(run(R"({"op":"get","component":"Counter","field":"partner"})")["value"], "/Canvas/Pause");
    // null means no object and gives a null result; a path that leads nowhere is an error instead
    // and is not turned into null.
    EXPECT_TRUE(run(R"({"op":"call","component":"Counter","method":"Befriend","arg":null})")["value"].is_null());
    EXPECT_NE(run(R"({"op":"call","component":"Counter","method":"Befriend","arg":"/Gone"})")["error"].get<std::string>().find(
                  "no object at \"/Gone\""),
              std::string::npos);
}

TEST_F(ConsoleTest, AnimatorParametersAreSetByNameFromTheConsoleAndFromAButton) {
    run(R"({"op":"load","scene":"Door"})");
    // args is JSON text pasted in as it stands, so callers write the whole array, brackets
    // included.
    const auto call = [&](const std::string& method, const std::string& args) {
        return run(R"({"op":"call","component":"Animator","path":"/Door","method":")" + method + R"(","args":)" + args + "}");
    };
    EXPECT_EQ(call("getBool", R"(["Open"])")["value"], false);
    // The click runs the button's onClick entry, which is what turns Open from false to true.
    EXPECT_EQ(run(R"({"op":"click","path":"/Canvas/OpenDoor"})")["clicked"], true);
    EXPECT_EQ(call("getBool", R"(["Open"])")["value"], true);

    call("setInteger", R"(["Knocks", 3])");
    call("setFloat", R"(["Speed", 0.25])");
    call("setTrigger", R"(["Slam"])");
    EXPECT_EQ(call("getInteger", R"(["Knocks"])")["value"], 3);
    // 0.25 has an exact float value, so it survives the way through the animator and can be
    // compared directly.
    EXPECT_EQ(call("getFloat", R"(["Speed"])")["value"], 0.25);
    // A trigger is read through getBool. It stays set until resetTrigger, as no frame runs in
    // between.
    EXPECT_EQ(call("getBool", R"(["Slam"])")["value"], true);
    call("resetTrigger", R"(["Slam"])");
    EXPECT_EQ(call("getBool", R"(["Slam"])")["value"], false);
    EXPECT_EQ(call("setBool", R"(["Open", 1])")["ok"], false) << "a bool parameter takes true or false";
}

// Input that once ended the process: each gets an answer that is itself
// well-formed JSON, and the console goes on.
TEST_F(ConsoleTest, HostileInputIsRefusedAndTheConsoleGoesOn) {
    run(R"({"op":"load","scene":"Level"})");
    // Builds depth opening brackets and as many closing ones between the two texts. The result is
    // balanced, so only its depth can be the reason for a refusal.
    const auto nested = [](const std::string& before, int depth, const std::string& after) {
        return before + std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']') +
               after;
    };
    struct Case {
        std::string line;
        const char* mustName;
    };
    // In the second case the raw string keeps \xff as a backslash and letters, an escape JSON does
    // not have; the first holds a real byte. 4294967296 is 2^32, which would become 0 if cut to 32
    // bits, and -2147483649 is one below the smallest 32-bit integer. At 1/60 s a frame, 100000
    // seconds would be 6000000 frames, over the limit of 1000000 although the time itself is
    // accepted as a number.
    const Case cases[] = {
        {"\xff", "malformed JSON"},
        {R"({"op":"get","component":"\xff\xfe","field":"x"})", "malformed JSON"},
        {R"({"op":"frames","n":1e400})", "malformed JSON"},
        {nested(R"({"op":"set","component":"Counter","field":"friends","value":)", 100000, "}"), "nest deeper than 64"},
        {nested(R"({"op":"call","component":"Counter","method":"Add","args":)", 100000, "}"), "nest deeper than 64"},
        {nested(R"({"op":"ads","network":"admob","kind":"banner","error":)", 100000, "}"), "nest deeper than 64"},
        {R"({"op":"frames","n":1e9})", "\"n\" must be a whole number from 0 to 1000000"},
        {R"({"op":"frames","n":1e30})", "\"n\" must be a whole number"},
        {R"({"op":"frames","n":2.5})", "\"n\" must be a whole number"},
        {R"({"op":"seconds","t":1e9})", "\"t\" must be a number from 0"},
        {R"({"op":"seconds","t":100000})", "more than 1000000 frames"},
        {R"({"op":"seconds","t":1,"dt":1e-9})", "\"dt\" must be a number from"},
        {R"({"op":"wait","scene":"Level","timeout":1e9})", "\"timeout\" must be a number"},
        {R"({"op":"wait","scene":"Level","timeout":100000})", "more than 1000000 frames"},
        {R"({"op":"set","component":"Counter","field":"designerValue","value":4294967296})", "expected integer"},
        {R"({"op":"set","component":"Counter","field":"designerValue","value":-2147483649})", "expected integer"},
        {R"({"op":"prefs","key":"cash","value":4294967296})", "\"value\" must be a whole number"},
        {R"({"op":"prefs","key":"x","type":"float","value":1e300})", "\"value\" must be a number"},
        {R"({"op":"key","code":1e20,"down":true})", "\"code\" must be a whole number"},
        {R"({"op":"get","component":"Counter","field":"designerValue","index":-1})", "\"index\" must be a whole number"},
        {R"({"op":"touch","touches":[{"id":0,"x":1e300}]})", "\"x\" must be a number"},
        {R"({"op":"object","path":"/GamePlay","position":[1e300,0,0]})", "position: expected number within float range"},
    };
    for (const Case& c : cases) {
        const std::string text = console.handleLine(c.line);
        Json answer;
        // Parsed here instead of through run, so a reply that is not JSON is reported with its
        // command. Both texts are cut short because some commands are 200000 characters long.
        ASSERT_NO_THROW(answer = Json::parse(text)) << c.line.substr(0, 80) << " -> " << text.substr(0, 200);
        EXPECT_EQ(answer["ok"], false) << c.line.substr(0, 80);
        EXPECT_NE(answer.value("error", "").find(c.mustName), std::string::npos) << c.line.substr(0, 80) << " -> " << text.substr(0, 300);
    }
    EXPECT_EQ(run(R"({"op":"get","component":"Counter","field":"designerValue"})")["value"], 4) << "nothing was written";
    // Two cases name this key with a bad value or a bad type range nearby; a refused write must
    // leave no key behind.
    EXPECT_FALSE(engine.profile().hasKey("cash"));
    EXPECT_EQ(run(R"({"op":"time"})")["frame"], 0) << "no frame ran";
}

// The parser's message quotes the token it stopped in: of an unterminated
// megabyte string, only a line.
TEST_F(ConsoleTest, AnUnterminatedHugeStringIsQuotedInPart) {
    // Neither the string nor the object is closed, so the parser reads the full 1048576 characters
    // before it fails. The error has to name the member, /pad, and stay under 1000 characters.
    const Json answer = run(R"({"op":"time","pad":")" + std::string(1 << 20, 'x'));
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer.value("error", "").find("malformed JSON: /pad: "), std::string::npos) << answer.dump().substr(0, 200);
    EXPECT_LT(answer.value("error", "").size(), 1000u);
}

// A log line holding a byte that is not UTF-8 still reads back.
TEST_F(ConsoleTest, LogLinesWithRawBytesReadBack) {
    Debug::log("bad \xff byte");
    Json answer;
    ASSERT_NO_THROW(answer = Json::parse(console.handleLine(R"({"op":"log"})")));
    // JSON text is UTF-8, so the stray byte comes back as the replacement character U+FFFD,
    // written as the bytes ef bf bd.
    EXPECT_EQ(answer["lines"].back()["text"], "bad \xef\xbf\xbd byte");
    // The line is still in the log, so a second read has to cope with it as well.
    EXPECT_EQ(run(R"({"op":"log"})")["ok"], true);
}

TEST_F(ConsoleTest, BadLinesGetAnErrorNamingWhatIsMissingAndTheConsoleGoesOn) {
    run(R"({"op":"load","scene":"Level"})");
    struct Case {
        const char* line;
        const char* mustName;
    };
    // Each entry pairs a command with a part its error must contain. One bad name in "fields" or
    // one bad query in "each" refuses the whole command, even when the entries before it are good.
    const Case cases[] = {
        {"{not json", "malformed JSON"},
        {R"([1,2])", "JSON object"},
        {R"({"op":"fly"})", "unknown op \"fly\""},
        {R"({"op":"get","component":"Nope","field":"x"})", "unknown component \"Nope\""},
        {R"({"op":"get","component":"Counter","field":"nope"})", "Counter.nope"},
        {R"({"op":"call","component":"Counter","method":"Nope"})", "Counter.Nope"},
        {R"({"op":"get","component":"Counter","field":"designerValue","path":"/Gone"})", "/Gone"},
        {R"({"op":"get","component":"Counter","field":"designerValue","path":"/Canvas"})", "/Canvas\" has no Counter"},
        {R"({"op":"set","component":"Counter","field":"partner","value":"/Gone"})", "no object at \"/Gone\""},
        {R"({"op":"set","component":"Counter","field":"designerValue","value":"x"})", "expected integer"},
        {R"({"op":"load","scene":"Missing"})", "Missing.json"},
        {R"({"op":"frames"})", "missing \"n\""},
        {R"({"op":"frames","n":"x"})", "\"n\" must be a whole number"},
        {R"({"op":"key","code":27,"down":"yes"})", "bad command"},
        {R"({"op":"object","path":"/Canvas","fields":["colour"]})", "unknown object field \"colour\""},
        {R"({"op":"object","path":"/Canvas","fields":"active"})", "\"fields\" must be an array"},
        {R"({"op":"object","paths":"/Canvas"})", "\"paths\" must be an array"},
        {R"({"op":"object","paths":["/Canvas"],"active":false})", "\"active\" is set on one \"path\" at a time"},
        {R"({"op":"get","component":"Counter","fields":["designerValue","nope"]})", "Counter.nope"},
        {R"({"op":"get","component":"Counter","fields":["designerValue"],"path":"/Canvas"})", "/Canvas\" has no Counter"},
        {R"({"op":"find","each":{"tag":"scripts"}})", "\"each\" must be an array"},
        {R"({"op":"find","each":[{"tag":"scripts"},{"component":"Nope"}]})", "unknown component \"Nope\""},
        {R"({"op":"time","fields":["weather"]})", "unknown time field \"weather\""},
    };
    for (const Case& c : cases) {
        const Json answer = run(c.line);
        EXPECT_EQ(answer["ok"], false) << c.line;
        EXPECT_NE(answer.value("error", "").find(c.mustName), std::string::npos) << c.line << " -> " << answer.dump();
    }
    // The same console answers an ordinary command after all the refusals.
    EXPECT_EQ(run(R"({"op":"time"})")["ok"], true);
}

}  // namespace
}  // namespace hp
