/*
 * Checks that a command prepared once by the console and run many times answers as the same JSON
 * command handled directly. A fixture loads a small scene, and each test prepares commands against
 * it, changes or steps the world, then compares results. Two ways out of a prepared command are
 * compared: run() gives a JSON answer, and read() fills a vector of plain values or throws
 * ConsoleError. Helpers bring both to one JSON form, so that rounding for print and field order do
 * not count as differences. Touches passed as structs are compared with the touch command in the
 * same way.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "support/counting_component.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

// gtest builds a new fixture for each test, so moved objects, destroyed objects and the frame
// count do not carry over. The console is built from the engine, so it must be declared after it.
struct PreparedCommandTest : ::testing::Test {
    testing::TempAssets assets;
    Engine engine;
    Console console{engine, 1.0f / 60.0f};

    PreparedCommandTest() {
        assets.buildList(R"(["Level"])");
        // Counter sits on two objects with different values (4 and 9), so a get without a path has
        // a choice to make. Positions such as 2.7 have no exact binary float, which the tests on
        // float precision rely on, and Hatch starts inactive so that a later test can switch it
        // on.
        assets.scene("Level", R"({"scene": "Level", "objects": [
            {"name": "Hull", "transform": {"position": [0.1, 2.7, -3.3], "rotation": [0, 33.3, 0]}, "children": [
                {"name": "Barrel", "transform": {"position": [0.2, 0, 1.1]}}, {"name": "Hatch", "active": false}]},
            {"name": "Soldier", "components": [{"type": "CapsuleCollider", "fields": {"height": 1.7, "center": [0, 0.93, 0]}}]},
            {"name": "GamePlay", "tag": "scripts", "components": [{"type": "Counter", "fields": {"designerValue": 4}}]},
            {"name": "Second", "components": [{"type": "Counter", "fields": {"designerValue": 9}}]}]})");
        engine.scenes().setAssetDirectory(assets.dir());
        // The asset directory must be set before this load, which looks the scene up by name.
        const Json loaded = console.handle(Json::parse(R"({"op":"load","scene":"Level"})"));
        // ASSERT macros return from the function and cannot be used in a constructor. A failed
        // load is therefore recorded, but the test body still runs.
        EXPECT_EQ(loaded["ok"], true) << loaded.dump();
    }
};

// Floats leave the answer's short text form; everything else is as handle answers.
Json withFloatsAsFloats(Json j) {
    // Narrowing to float and widening again makes both forms meet: the double 2.7 and the widened
    // 2.7f both become about 2.70000005.
    if (j.is_number_float()) return static_cast<double>(j.get<float>());
    // Arrays and objects are walked to any depth. The argument is a copy, so the caller's answer
    // keeps its own numbers.
    if (j.is_structured())
        for (auto& element : j) element = withFloatsAsFloats(element);
    return j;
}

TEST_F(PreparedCommandTest, AnswersAsHandleDoesForEachOpItPrepares) {
    // Failing commands stand beside good ones: a missing object, an object without the component,
    // an unknown field, an unknown type. Their error answers must match as well.
    const char* const commands[] = {
        R"({"op":"get","component":"Counter","field":"designerValue","path":"/Second"})",
        R"({"op":"get","component":"Counter","field":"designerValue"})",
        R"({"op":"get","component":"Counter","fields":["designerValue","enabled"],"path":"/GamePlay"})",
        R"({"op":"get","component":"CapsuleCollider","fields":["center","height"],"path":"/Soldier"})",
        R"({"op":"get","component":"Counter","fields":["liveAwakes","designerValue"],"path":"/GamePlay"})",
        R"({"op":"get","component":"Counter","field":"liveAwakes"})",
        R"({"op":"get","component":"Counter","field":"designerValue","path":"/Nowhere"})",
        R"({"op":"get","component":"Counter","field":"designerValue","path":"/Hull"})",
        R"({"op":"get","component":"Counter","field":"noSuchField","path":"/Second"})",
        R"({"op":"get","component":"NoSuchType","field":"x"})",
        R"({"op":"object","path":"/Hull/Barrel","fields":["active","position","rotation"]})",
        R"({"op":"object","path":"/Hull"})",
        R"({"op":"object","path":"/Nowhere","fields":["position"]})",
        R"({"op":"object","paths":["/Hull/Barrel","/Hull/Hatch","/Nowhere"],"fields":["active","position"]})",
        R"({"op":"object","path":"/Hull","fields":["colour"]})",
        R"({"op":"time","fields":["frame","sceneName","time"]})",
        R"({"op":"time","fields":["nothing"]})",
        R"({"op":"find","component":"Counter"})",
        R"({"op":"find","each":[{"tag":"Untagged"},{"component":"Counter"},{"name":"Barrel"},{"tag":"scripts"}]})",
        R"({"op":"find","each":[{"tag":"scripts"},{"component":"Nope"}]})",
    };
    for (const char* text : commands) {
        const Json command = Json::parse(text);
        const PreparedCommand prepared = console.prepare(command);
        EXPECT_EQ(prepared.command(), command);
        // None of these commands changes the world and no frame runs between the two calls, so
        // frame and time agree whichever is evaluated first.
        EXPECT_EQ(withFloatsAsFloats(prepared.run()), withFloatsAsFloats(console.handle(command))) << text;
    }
}

TEST_F(PreparedCommandTest, EachRunReadsTheWorldAsItIsThen) {
    // These commands are prepared before anything changes. A value captured at preparation instead
    // of at each run would show up below as a stale 9 or false.
    const PreparedCommand value =
        console.prepare(Json::parse(R"({"op":"get","component":"Counter","field":"designerValue","path":"/Second"})"));
    const PreparedCommand hatch = console.prepare(Json::parse(R"({"op":"object","path":"/Hull/Hatch","fields":["active"]})"));
    const PreparedCommand frames = console.prepare(Json::parse(R"({"op":"frames","n":2})"));
    const PreparedCommand frame = console.prepare(Json::parse(R"({"op":"time","fields":["frame"]})"));
    EXPECT_EQ(value.run()["value"], 9);
    EXPECT_EQ(hatch.run()["active"], false);
    console.handle(Json::parse(R"({"op":"set","component":"Counter","field":"designerValue","path":"/Second","value":12})"));
    GameObject::find("Hull")->findChild("Hatch")->setActive(true);
    EXPECT_EQ(frames.run()["ok"], true);
    EXPECT_EQ(value.run()["value"], 12);
    EXPECT_EQ(hatch.run()["active"], true);
    // The load ran no counted frame, so the single run of the two-frame command has brought the
    // count from 0 to 2.
    EXPECT_EQ(frame.run()["frame"], 2);
    engine.destroy(GameObject::find("Second"));
    // Frames run between the destroy and the next read, so the object is gone by the time its path
    // is looked up again.
    frames.run();
    EXPECT_EQ(value.run()["error"], "no object at \"/Second\"");
}

TEST_F(PreparedCommandTest, OpsItDoesNotPrepareStillRunAsCommands) {
    const PreparedCommand set = console.prepare(
        Json::parse(R"({"op":"set","component":"Counter","field":"designerValue","path":"/Second","value":21})"));
    EXPECT_EQ(set.run()["ok"], true);
    EXPECT_EQ(GameObject::find("Second")->getComponent<testing::Counter>()->designerValue, 21);
    // An object command that carries a position writes as well as reads, and its answer must show
    // the position after the write. 5, 6 and 7 are exact as floats, so no conversion is needed to
    // compare.
    const PreparedCommand moving =
        console.prepare(Json::parse(R"({"op":"object","path":"/GamePlay","position":[5,6,7],"fields":["position"]})"));
    EXPECT_EQ(moving.run()["position"], Json::parse("[5.0,6.0,7.0]"));
    // A bad command does not make prepare throw; the error arrives as the answer of run(). This
    // holds even for JSON that is not an object, as in the next case.
    EXPECT_EQ(console.prepare(Json::parse(R"({"op":"nothing"})")).run()["error"], "unknown op \"nothing\"");
    EXPECT_EQ(console.prepare(Json::parse("[1]")).run()["ok"], false);
}

// Touches handed over as they are land as their command would, and are refused where it would refuse them.
TEST_F(PreparedCommandTest, TouchesHandedOverLandAsTheirCommandDoes) {
    // Runs one frame so that the input takes up the touches, then flattens them to tuples, which
    // compare with ==. Order, position, delta and phase all count.
    const auto landed = [this] {
        engine.frame(1.0f / 60.0f);
        std::vector<std::tuple<int, float, float, float, float, TouchPhase>> out;
        for (const Touch& t : engine.input().touches())
            out.emplace_back(t.fingerId, t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y, t.phase);
        return out;
    };
    EXPECT_EQ(console.touch({Touch{0, {100.25f, 50}, {4, -2.5f}, TouchPhase::moved}, Touch{3, {7, 8}, {}, TouchPhase::began}})["ok"],
              true);
    const auto handedOver = landed();
    // Clearing first means the touches compared next can come from the JSON command alone, not be
    // left over from the structs.
    console.touch({});
    EXPECT_TRUE(landed().empty());
    // The second touch leaves out dx and dy, which must land as the zero delta of the struct
    // above. The fractions 100.25 and -2.5 are exact in binary, so comparing floats for equality
    // is sound.
    console.handle(Json::parse(R"({"op":"touch","touches":[{"id":0,"x":100.25,"y":50,"dx":4,"dy":-2.5,"phase":"moved"},
                                                         {"id":3,"x":7,"y":8,"phase":"began"}]})"));
    EXPECT_EQ(landed(), handedOver);
    // Without this, two empty lists would also have counted as equal.
    ASSERT_EQ(handedOver.size(), 2u);

    // Each touch breaks one thing: a negative finger id, a position too far out, a delta too
    // large.
    for (const Touch& bad : {Touch{-1, {}, {}, TouchPhase::began}, Touch{0, {2e6f, 0}, {}, TouchPhase::moved},
                             Touch{0, {}, {0, -1e7f}, TouchPhase::moved}}) {
        const Json answer = console.touch({bad});
        EXPECT_EQ(answer["ok"], false);
        EXPECT_FALSE(answer.value("error", "").empty());
    }
    // The two touches from the JSON command are still down, since each refused call left them in
    // place.
    EXPECT_EQ(landed().size(), 2u) << "a refused touch changes nothing";
}

// The short text form is for printing; a prepared read hands the floats over exactly.
TEST_F(PreparedCommandTest, PreparedReadsGiveFloatsExactlyAndPrintedAnswersStayShort) {
    const Json command = Json::parse(R"({"op":"object","path":"/Hull","fields":["position"]})");
    const Json printed = Json::parse(console.handleLine(command.dump()));
    EXPECT_EQ(printed["position"][1].get<double>(), 2.7);
    // run() widens the stored float, giving about 2.70000005, whereas the handled command gives
    // the double nearest to 2.7. Code that compares the two must narrow to float first.
    const Json exact = console.prepare(command).run();
    EXPECT_EQ(exact["position"][1].get<double>(), static_cast<double>(2.7f));
    EXPECT_EQ(exact["position"][1].get<float>(), 2.7f);
    EXPECT_EQ(console.handle(command)["position"][1].get<double>(), 2.7);
}

// A plain value as run() answers it, floats as the floats they were.
Json jsonOfPlain(const PlainValue& value) {
    // The lambda names Json as its return type because the branches yield different types. An
    // empty value becomes the text "nothing", so it shows as a mismatch against a number, flag or
    // list.
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return "nothing";
            else if constexpr (std::is_same_v<V, glm::vec3>) return Json::array({double(v.x), double(v.y), double(v.z)});
            else return Json(v);
        },
        value);
}

// The values of run()'s answer in the order read() gives them: a get's value or values, each object's exists and
// the fields asked (in `order`), the time's fields as named, each find query's paths.
Json valuesOf(const Json& command, const Json& answer) {
    if (answer.contains("value")) return Json::array({answer["value"]});
    if (answer.contains("values")) return answer["values"];
    // A single find gives one value that is itself a list of paths, hence the wrapping. With
    // "each", the answer already holds one list per query and is returned as it is.
    if (answer.contains("paths")) return Json::array({answer["paths"]});
    if (answer.contains("found")) return answer["found"];
    Json values = Json::array();
    if (command["op"] == "time") {
        // The order comes from the command, as the request's names decide the order of the plain
        // values.
        for (const Json& name : command["fields"]) values.push_back(answer[name.get<std::string>()]);
        return values;
    }
    // For objects the order is fixed, whatever the request says: asking for rotation, active,
    // position gives exists, active, position, rotation.
    const char* const order[] = {"active", "activeSelf", "position", "rotation", "tag", "layer", "children"};
    // The conditional yields a Json by value, which the loop keeps alive; a single object's answer
    // is wrapped so that both shapes take the same path.
    for (const Json& state : answer.contains("objects") ? answer["objects"] : Json::array({answer})) {
        values.push_back(state["exists"]);
        for (const char* field : order)
            if (state.contains(field)) values.push_back(state[field]);
    }
    return values;
}

TEST_F(PreparedCommandTest, PlainReadsGiveTheValuesRunAnswersInOrder) {
    const char* const commands[] = {
        R"({"op":"get","component":"Counter","field":"designerValue","path":"/Second"})",
        R"({"op":"get","component":"Counter","field":"designerValue"})",
        R"({"op":"get","component":"Counter","fields":["enabled","designerValue"],"path":"/GamePlay"})",
        R"({"op":"get","component":"CapsuleCollider","fields":["height","center"],"path":"/Soldier"})",
        R"({"op":"object","path":"/Hull/Barrel","fields":["rotation","active","position"]})",
        R"({"op":"object","path":"/Hull"})",
        R"({"op":"object","path":"/Nowhere","fields":["position"]})",
        R"({"op":"object","paths":["/Hull/Hatch","/Nowhere","/GamePlay"],"fields":["active","activeSelf","tag","layer"]})",
        R"({"op":"time","fields":["sceneName","frame","time"]})",
        R"({"op":"find","component":"Counter"})",
        R"({"op":"find","each":[{"name":"Barrel"},{"component":"Counter"},{"tag":"scripts"},{"name":"Nowhere"}]})",
    };
    // One vector serves all the reads, so each must replace what the last one left, starting with
    // this made-up entry.
    std::vector<PlainValue> values{PlainValue(std::in_place_type<bool>, true)};  // what was there before goes
    for (const char* text : commands) {
        const Json command = Json::parse(text);
        const PreparedCommand prepared = console.prepare(command);
        // Stops the test here, because read() throws for a command that cannot be read plainly.
        ASSERT_TRUE(prepared.readsPlain()) << text;
        prepared.read(values);
        Json plain = Json::array();
        for (const PlainValue& value : values) plain.push_back(jsonOfPlain(value));
        // No float conversion is applied: run() and read() must agree to the last bit.
        EXPECT_EQ(plain, valuesOf(command, prepared.run())) << text;
    }
    const PreparedCommand health = console.prepare(Json::parse(R"({"op":"get","component":"Counter","field":"designerValue","path":"/Second"})"));
    health.read(values);
    // JSON treats 9 and 9.0 as equal, so the comparison above would not notice an integer handed
    // over as a float. The held type is checked by itself.
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(values.front()));
    const PreparedCommand frames = console.prepare(Json::parse(R"({"op":"frames","n":3})"));
    // A command with no values to give is still carried out by read(): the vector ends up empty
    // and the clock has moved by three frames.
    frames.read(values);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(engine.clock().frameCount, 3);
}

// The component a read found stays its answer while it is on the object; once destroyed, the next of its type is.
TEST_F(PreparedCommandTest, PlainReadsFollowTheComponentOnTheObject) {
    const PreparedCommand value =
        console.prepare(Json::parse(R"({"op":"get","component":"Counter","field":"designerValue","path":"/Second"})"));
    std::vector<PlainValue> values;
    const auto read = [&] {
        value.read(values);
        // std::get throws if the value is held as another type, so a change of type fails the test
        // too.
        return std::get<std::int64_t>(values.front());
    };
    GameObject* second = GameObject::find("Second");
    EXPECT_EQ(read(), 9);
    second->addComponent<testing::Counter>()->designerValue = 30;
    EXPECT_EQ(read(), 9) << "a later component of the type is not the first";
    // getComponent gives the first Counter, the one holding 9. The frame after it lets the destroy
    // take effect, leaving the one with 30.
    engine.destroy(second->getComponent<testing::Counter>());
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(read(), 30);
    EXPECT_EQ(value.run()["value"], 30);
}

// What cannot be read fails with run()'s error; what cannot be read plainly says so and is still a command.
TEST_F(PreparedCommandTest, PlainReadsFailWithTheErrorRunAnswers) {
    const char* const failing[] = {
        R"({"op":"get","component":"Counter","field":"designerValue","path":"/Nowhere"})",
        R"({"op":"get","component":"Counter","fields":["designerValue"],"path":"/Hull"})",
    };
    std::vector<PlainValue> values;
    for (const char* text : failing) {
        const PreparedCommand prepared = console.prepare(Json::parse(text));
        const std::string error = prepared.run()["error"].get<std::string>();
        EXPECT_FALSE(error.empty()) << text;
        // Caught by hand because the message must be compared, which EXPECT_THROW does not do.
        try {
            prepared.read(values);
            ADD_FAILURE() << text << " read with no error";
        } catch (const ConsoleError& e) {
            EXPECT_EQ(e.what(), error) << text;
        }
    }
    // Three reasons for having no plain form: an unknown component type, an object command that
    // also writes, and an "each" that is not a list.
    for (const char* text : {R"({"op":"get","component":"NoSuchType","field":"x"})",
                             R"({"op":"object","path":"/GamePlay","position":[5,6,7]})", R"({"op":"find","each":{"name":"x"}})"}) {
        const PreparedCommand prepared = console.prepare(Json::parse(text));
        EXPECT_FALSE(prepared.readsPlain()) << text;
        EXPECT_THROW(prepared.read(values), ConsoleError) << text;
    }
    // A default-constructed command, which no console prepared, refuses in the same way.
    EXPECT_THROW(PreparedCommand().read(values), ConsoleError);
    EXPECT_EQ(GameObject::find("GamePlay")->transform().position(), glm::vec3(0)) << "a refused read moves nothing";
}

}  // namespace
}  // namespace hp
