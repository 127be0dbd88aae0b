/*
 * Answers JSON commands that drive the engine: loading scenes, running frames, reading and writing
 * fields, setting input. runConsole cuts the input into lines and hands each to
 * Console::handleLine, which parses it; handle then finds the function for its "op" in one shared
 * table, and an exception thrown on the way becomes an answer with "ok" false. Commands that are
 * repeated can go through prepare instead, which resolves names and paths up front for a few
 * reading ops and leaves the rest to handle. Both routes record the command first, and both pass
 * through Console::frame when they run frames.
 */
#include "platform/console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/engine.h"
#include "platform/exact_floats.h"
#include "platform/find_queries.h"
#include "platform/input_recorder.h"
#include "platform/json_text.h"
#include "platform/kept_path.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "platform/scene_path.h"
#include "platform/shutdown_signal.h"
#include "platform/state_digest.h"

namespace hp {
namespace {

// Built key by key: an initializer list costs a copy of every element, and this is on every answer.
Json ok() {
    Json answer(Json::value_t::object);
    answer.get_ref<Json::object_t&>().emplace("ok", true);
    return answer;
}

// Far beyond what a person or a test writes; refused before anything runs.
constexpr int deepestNesting = 64;
// The cap for one command: `frames` compares its "n" with it, `seconds` and `wait` the quotient of
// their time and dt.
constexpr double mostFramesPerCommand = 1e6;
// In seconds. It keeps a "dt" given in a command above zero, so checkFrameCount can divide by it;
// it is also the shortest "timeout" that `wait` takes.
constexpr double shortestFrame = 1e-4;
// In seconds. Times mostFramesPerCommand it gives the longest time a command may name: 1e6 * 10 =
// 1e7 seconds.
constexpr double longestFrame = 10;

// Only a "dt" in the command is held to the range; the console's default is handed back as it was
// given to the constructor.
float frameTime(const Console& console, const Json& command) {
    if (!command.contains("dt")) return console.defaultDt();
    return static_cast<float>(Console::number(command, "dt", shortestFrame, longestFrame));
}

// Called before the first frame, so a command that is too long is refused whole instead of
// stopping midway. With dt 0.01, 20000 seconds come to about 2 million frames and throw; 60
// seconds come to about 6000 and pass.
void checkFrameCount(double seconds, float dt, const char* key) {
    if (seconds / dt > mostFramesPerCommand)
        throw ConsoleError(std::string("\"") + key + "\" would run more than " + std::to_string(int(mostFramesPerCommand)) +
                           " frames in one command");
}

// Read in both directions: touchesFrom finds a phase by its name, touchCommand a name by its
// phase. A phase added here is therefore understood in commands and written to recordings alike.
const std::map<std::string, TouchPhase>& touchPhases() {
    static const std::map<std::string, TouchPhase> phases{{"began", TouchPhase::began},
                                                          {"moved", TouchPhase::moved},
                                                          {"stationary", TouchPhase::stationary},
                                                          {"ended", TouchPhase::ended},
                                                          {"canceled", TouchPhase::canceled}};
    return phases;
}

// Applies to positions and deltas, on both sides of zero. checkTouches spells the bound out as 1e6
// in its error text, so the two have to change together.
constexpr double farthestTouch = 1e6;
constexpr int highestFingerId = 1 << 20;

// Builds the full list before the caller hands it to the input, so one bad touch refuses the
// command and leaves the input as it was. What a touch leaves out has a default: {"x": 5} is
// finger 0 at (5, 0) with no movement and the phase "began".
std::vector<Touch> touchesFrom(const Json& list) {
    if (!list.is_array()) throw ConsoleError("\"touches\" must be an array");
    std::vector<Touch> touches;
    for (const Json& t : list) {
        Touch touch;
        if (!t.is_object()) throw ConsoleError("a touch must be an object");
        // A coordinate left out is 0, but one that is there must be a number in range; a string or
        // null is an error, not a 0.
        const auto coordinate = [&t](const char* key) {
            return t.contains(key) ? static_cast<float>(Console::number(t, key, -farthestTouch, farthestTouch)) : 0.0f;
        };
        touch.fingerId = t.contains("id") ? Console::wholeNumber(t, "id", 0, highestFingerId) : 0;
        touch.position = {coordinate("x"), coordinate("y")};
        touch.deltaPosition = {coordinate("dx"), coordinate("dy")};
        // A "phase" that is not a string makes value() throw a JSON type error, which failureText
        // answers as a "bad command".
        const std::string phase = t.value("phase", "began");
        auto it = touchPhases().find(phase);
        if (it == touchPhases().end()) throw ConsoleError("unknown touch phase \"" + phase + "\"");
        touch.phase = it->second;
        touches.push_back(touch);
    }
    return touches;
}

// The command that sets these touches, for a recorder.
Json touchCommand(const std::vector<Touch>& touches) {
    // Writes out every key, even those touchesFrom could fill in, so a recorded line does not
    // depend on the defaults.
    Json list = Json::array();
    for (const Touch& t : touches) {
        std::string phase;
        // The table is keyed by name, so finding the name of a phase means going through its
        // entries; each phase stands there once.
        for (const auto& [name, value] : touchPhases())
            if (value == t.phase) phase = name;
        list.push_back(Json{{"id", t.fingerId}, {"x", t.position.x}, {"y", t.position.y}, {"dx", t.deltaPosition.x},
                            {"dy", t.deltaPosition.y}, {"phase", phase}});
    }
    return Json{{"op", "touch"}, {"touches", std::move(list)}};
}

// What touchesFrom refuses in a command, refused in touches handed over as they are.
void checkTouches(const std::vector<Touch>& touches) {
    // NaN fails both comparisons and so counts as out of range, as it does in Console::number.
    const auto within = [](float v) { return v >= -farthestTouch && v <= farthestTouch; };
    for (const Touch& t : touches) {
        if (t.fingerId < 0 || t.fingerId > highestFingerId)
            throw ConsoleError("\"id\" must be a whole number from 0 to " + std::to_string(highestFingerId));
        if (!within(t.position.x) || !within(t.position.y) || !within(t.deltaPosition.x) || !within(t.deltaPosition.y))
            throw ConsoleError("a touch's coordinates must be numbers from -1e6 to 1e6");
    }
}

// What `object` can answer; a "fields" list picks some, by default all of them.
enum ObjectField : unsigned {
    // One bit per field, so a request is a single number: "active" and "tag" make 1 | 16 = 17, and
    // all seven bits add up to 127. A new field needs its bit here and in allObjectFields, a name
    // in objectFieldsAsked, and a branch in both objectState and plainObjectState.
    activeField = 1,
    activeSelfField = 2,
    positionField = 4,
    rotationField = 8,
    tagField = 16,
    layerField = 32,
    childrenField = 64,
    allObjectFields = 127
};

// "exists" has no bit because objectState writes it whatever is asked; a list with only that name,
// or an empty one, gives 0 and an answer with "exists" alone. A name given twice sets the same bit
// again and changes nothing.
unsigned objectFieldsAsked(const Json& command) {
    if (!command.contains("fields")) return allObjectFields;
    static const std::map<std::string, unsigned, std::less<>> names{
        {"exists", 0},           {"active", activeField}, {"activeSelf", activeSelfField}, {"position", positionField},
        {"rotation", rotationField}, {"tag", tagField},   {"layer", layerField},           {"children", childrenField}};
    const Json& fields = command["fields"];
    if (!fields.is_array()) throw ConsoleError("\"fields\" must be an array of names");
    unsigned asked = 0;
    for (const Json& name : fields) {
        // An entry that is not a string takes the same way out as an unknown name; dump() can
        // print either, so 5 is reported as "unknown object field 5".
        auto it = name.is_string() ? names.find(name.get_ref<const std::string&>()) : names.end();
        if (it == names.end()) throw ConsoleError("unknown object field " + name.dump());
        asked |= it->second;
    }
    return asked;
}

// What is asked of the object into `answer`; of no object, only that it does not exist.
void objectState(Json& answer, GameObject* found, unsigned asked) {
    // Adds its keys to whatever `answer` already holds: opObject passes one that has "ok" in it,
    // objectsState a bare object per path.
    answer["exists"] = found != nullptr;
    if (!found) return;
    GameObject& o = *found;
    if (asked & activeField) answer["active"] = o.activeInHierarchy();
    if (asked & activeSelfField) answer["activeSelf"] = o.activeSelf();
    // Vectors are written by the codec that vec3From reads with, so an answered position can be
    // sent back as a setting.
    if (asked & positionField) answer["position"] = FieldCodec<glm::vec3>::toJson(o.transform().position());
    if (asked & rotationField) answer["rotation"] = FieldCodec<glm::vec3>::toJson(o.transform().eulerAngles());
    if (asked & tagField) answer["tag"] = o.tag.str();
    if (asked & layerField) answer["layer"] = o.layer;
    if (asked & childrenField) {
        // The children's names only, not their paths, in the order the object lists them; siblings
        // with the same name appear once each.
        Json children = Json::array();
        for (const auto& c : o.children()) children.push_back(c->name);
        answer["children"] = std::move(children);
    }
}

// The codec's error does not say which setting was being read, so it is thrown again as a
// ConsoleError with the key in front.
glm::vec3 vec3From(const Json& j, const char* key) {
    glm::vec3 v;
    try {
        FieldCodec<glm::vec3>::fromJson(v, j, ReadContext{});
    } catch (const ReflectError& e) {
        throw ConsoleError(std::string(key) + ": " + e.what());
    }
    return v;
}

}  // namespace

Console::Console(Engine& engine, float defaultDt) : engine_(engine), defaultDt_(defaultDt) {}

// The reference points into `command`, so it is good only as long as the command is. A key that is
// there with the value null counts as present.
const Json& Console::member(const Json& command, const char* key) {
    auto it = command.find(key);
    if (it == command.end()) throw ConsoleError(std::string("missing \"") + key + "\"");
    return *it;
}

// Anything that is not a number becomes NaN, and the negated test refuses NaN along with values
// out of range. Written as v < lowest || v > highest the test would let NaN through, since both
// comparisons are false for it.
double Console::number(const Json& command, const char* key, double lowest, double highest) {
    const Json& j = member(command, key);
    const double v = j.is_number() ? j.get<double>() : std::nan("");
    if (!(v >= lowest && v <= highest))
        throw ConsoleError(std::string("\"") + key + "\" must be a number from " + Json(lowest).dump() + " to " +
                           Json(highest).dump());
    return v;
}

// Goes by value, not by how the number is written: 3.0 is taken as 3, while 3.5 is refused because
// floor gives 3. The range is settled before the cast, so the result fits an int.
int Console::wholeNumber(const Json& command, const char* key, int lowest, int highest) {
    const Json& j = member(command, key);
    const double v = j.is_number() ? j.get<double>() : std::nan("");
    if (!(v >= lowest && v <= highest) || std::floor(v) != v)
        throw ConsoleError(std::string("\"") + key + "\" must be a whole number from " + std::to_string(lowest) + " to " +
                           std::to_string(highest));
    return static_cast<int>(v);
}

// The one place where ops run a frame. A requested quit returns false, which ends the caller's
// loop quietly; a shutdown signal throws, so a command cut short is answered with an error instead
// of "ok". Both are looked at before each frame, so a long run stops at the next one.
bool Console::frame(float dt) {
    if (engine_.quitRequested()) return false;
    if (const int sig = shutdownSignal()) throw ConsoleError("stopped by signal " + std::to_string(sig));
    engine_.frame(dt);
    return true;
}

// Stops early on a quit without telling the caller, so `frames` still answers ok; n of 0 runs
// nothing.
void Console::runFrames(int n, float dt) {
    for (int i = 0; i < n && frame(dt); ++i) {
    }
}

// waitCondition and the prepared reads keep the address of the returned type for later runs, so
// they rely on the registry leaving its types where they are.
const TypeInfo& Console::typeNamed(const Json& command) {
    const Json& name = member(command, "component");
    if (!name.is_string()) throw ConsoleError("\"component\" must be a string");
    const TypeInfo* type = TypeRegistry::instance().find(name.get<std::string>());
    if (!type) throw ConsoleError("unknown component \"" + name.get<std::string>() + "\"");
    return *type;
}

// For ops that can do nothing without the object. Where a missing one is a normal answer, as in
// `object` and `wait`, the path is looked up with ScenePath::findAbsolute directly.
GameObject& Console::objectAt(const std::string& path) const {
    GameObject* found = ScenePath::findAbsolute(engine_.scenes().loaded(), path);
    if (!found) throw ConsoleError("no object at \"" + path + "\"");
    return *found;
}

Component& Console::componentAt(const std::string& path, const TypeInfo& type) const {
    return componentOn(objectAt(path), type);
}

// "Transform" is told by its name and taken from the object itself, so it does not go through
// getComponent.
Component& Console::componentOn(GameObject& o, const TypeInfo& type) const {
    if (type.name == "Transform") return o.transform();
    Component* c = o.getComponent(type);
    if (!c) throw ConsoleError("\"" + o.path() + "\" has no " + type.name);
    return *c;
}

// A "path" decides alone, and "index" is then not read. Without one, the index counts matching
// components over the walk of the loaded objects, not objects: an object with two matches uses up
// two indexes. No index means the first match.
Component& Console::componentFor(const Json& command, const TypeInfo& type) const {
    if (command.contains("path")) return componentAt(member(command, "path").get<std::string>(), type);
    const int index = command.contains("index") ? wholeNumber(command, "index", 0, std::numeric_limits<int>::max()) : 0;
    // Goes up at each match, after the comparison. For index 1 the first match compares 0 and the
    // second compares 1 and is kept; a third compares 2, so it cannot replace the one found even
    // though the inner loop has no break.
    int seen = 0;
    Component* found = nullptr;
    engine_.forEachLoadedObject([&](GameObject& o) {
        for (const auto& c : o.components())
            if (type.isInstance(c.get()) && seen++ == index) found = c.get();
        return found != nullptr;
    });
    if (!found) throw ConsoleError("no loaded active " + type.name + (index ? " at index " + std::to_string(index) : ""));
    return *found;
}

// The resolver holds on to this console, so the context must not outlive it; opSet and opCall use
// it within one call. `holder` is null when the field or method is static.
ReadContext Console::readContext(GameObject* holder) const {
    ReadContext ctx;
    ctx.holder = holder;
    ctx.findObject = [this](const std::string& path, GameObject* from) -> GameObject* {
        // The kinds of path are told apart in this order: a template path starts at the named
        // prototype, a relative one at `from`, and whatever is left is looked up in the loaded
        // scenes.
        if (ScenePath::isTemplate(path)) {
            GameObject* prototype = engine_.scenes().templates().get(std::string(ScenePath::templateName(path)));
            return ScenePath::walk(prototype, ScenePath::templateRest(path));
        }
        if (ScenePath::isRelative(path)) return ScenePath::walk(from, path);
        return ScenePath::findAbsolute(engine_.scenes().loaded(), path);
    };
    return ctx;
}

namespace {

// A whole number is taken as a build index from -1 to 1048576 and a string as a name. 2.5 is
// neither and is refused, since the JSON type is tested here before wholeNumber sees the value.
Json opLoad(Console& console, const Json& command) {
    const Json& scene = Console::member(command, "scene");
    Engine& engine = console.engine();
    if (scene.is_number_integer()) engine.scenes().loadNow(Console::wholeNumber(command, "scene", -1, 1 << 20), engine);
    else if (scene.is_string()) engine.scenes().loadNow(scene.get<std::string>(), engine);
    else throw ConsoleError("\"scene\" must be a name or a build index");
    return ok();
}

// Both numbers are read before runFrames starts, so a bad "dt" or "n" runs no frame at all.
Json opFrames(Console& console, const Json& command) {
    console.runFrames(Console::wholeNumber(command, "n", 0, int(mostFramesPerCommand)), frameTime(console, command));
    return ok();
}

// Counts by the engine's unscaled clock instead of a computed number of frames, and stops at the
// first frame that reaches the end, so the time run can exceed "t" by part of a frame.
Json opSeconds(Console& console, const Json& command) {
    const float dt = frameTime(console, command);
    const double t = Console::number(command, "t", 0, mostFramesPerCommand * longestFrame);
    checkFrameCount(t, dt, "t");
    Engine& engine = console.engine();
    const double end = engine.clock().unscaledTime + t;
    // The small margin absorbs rounding in the summed steps: a clock at 0.9999999999 with an end
    // of 1 counts as there, where a bare comparison would run one frame more.
    while (engine.clock().unscaledTime + 1e-9 < end && console.frame(dt)) {
    }
    return ok();
}

// Takes the name itself, for the entries of a "fields" list; the overload below takes it from a
// key of the command.
const FieldInfo& fieldNamed(const TypeInfo& type, const Json& nameJson) {
    if (!nameJson.is_string()) throw ConsoleError("a field name must be a string");
    const std::string& name = nameJson.get_ref<const std::string&>();
    const FieldInfo* field = type.findField(name);
    if (!field) throw ConsoleError("unknown field \"" + type.name + "." + name + "\"");
    return *field;
}

const FieldInfo& fieldNamed(const TypeInfo& type, const Json& command, const char* key) {
    return fieldNamed(type, Console::member(command, key));
}

// One field under "value", or several of one component ("fields") under "values", in the order asked.
Json opGet(Console& console, const Json& command) {
    const TypeInfo& type = Console::typeNamed(command);
    Json answer = ok();
    if (!command.contains("fields")) {
        const FieldInfo& field = fieldNamed(type, command, "field");
        // A static field is read with no component, so the command works even when no object holds
        // one.
        answer["value"] = field.get(field.isStatic ? nullptr : &console.componentFor(command, type));
        return answer;
    }
    const Json& names = command["fields"];
    if (!names.is_array()) throw ConsoleError("\"fields\" must be an array of names");
    // Looked up at the first instance field and used for the rest, so the values all come from one
    // component. A list of static fields never looks for it.
    Component* target = nullptr;
    Json values = Json::array();
    for (const Json& name : names) {
        const FieldInfo& field = fieldNamed(type, name);
        if (!field.isStatic && !target) target = &console.componentFor(command, type);
        values.push_back(field.get(field.isStatic ? nullptr : target));
    }
    answer["values"] = std::move(values);
    return answer;
}

// Type, field and component are settled before anything is written. An error from the conversion
// is thrown again with the type and field in front, since the value alone would not tell where it
// was meant to go.
Json opSet(Console& console, const Json& command) {
    const TypeInfo& type = Console::typeNamed(command);
    const FieldInfo& field = fieldNamed(type, command, "field");
    Component* target = field.isStatic ? nullptr : &console.componentFor(command, type);
    try {
        field.set(target, Console::member(command, "value"), console.readContext(target ? target->gameObject() : nullptr));
    } catch (const ReflectError& e) {
        throw ConsoleError(type.name + "." + field.name + ": " + e.what());
    }
    return ok();
}

// Arguments come as one "arg" or a list in "args"; "arg" wins if both are there, and neither means
// none.
Json opCall(Console& console, const Json& command) {
    const TypeInfo& type = Console::typeNamed(command);
    const std::string name = Console::member(command, "method").get<std::string>();
    // Wrapping keeps an "arg" that is itself an array as one argument: [1, 2] becomes [[1, 2]], of
    // size 1. The size matters because findMethod picks by name and number of arguments.
    Json args = command.contains("arg") ? Json::array({command["arg"]}) : command.value("args", Json::array());
    if (!args.is_array()) throw ConsoleError("\"args\" must be an array");
    const MethodInfo* method = type.findMethod(name, args.size());
    if (!method)
        throw ConsoleError("unknown method \"" + type.name + "." + name + "\" with " + std::to_string(args.size()) +
                           " argument(s)");
    Component* target = method->isStatic ? nullptr : &console.componentFor(command, type);
    Json result;
    try {
        result = method->call(target, args, console.readContext(target ? target->gameObject() : nullptr));
    } catch (const ReflectError& e) {
        throw ConsoleError(type.name + "." + name + ": " + e.what());
    }
    Json answer = ok();
    // A null result leaves "value" out, so the answer is then only "ok".
    if (!result.is_null()) answer["value"] = result;
    return answer;
}

Json opTouch(Console& console, const Json& command) {
    console.engine().input().setTouches(touchesFrom(Console::member(command, "touches")));
    return ok();
}

Json opAxis(Console& console, const Json& command) {
    console.engine().input().setAxis(Console::member(command, "name").get<std::string>(),
                                     static_cast<float>(Console::number(command, "value", -1e6, 1e6)));
    return ok();
}

// "down" has to be a JSON true or false; get<bool> throws on 1 or 0, and that is answered as a
// "bad command".
Json opKey(Console& console, const Json& command) {
    console.engine().input().setKey(Console::wholeNumber(command, "code", 0, 1 << 16),
                                    Console::member(command, "down").get<bool>());
    return ok();
}

// Several objects read at once ("paths"), each answered as `object` answers one, under "objects".
Json objectsState(Console& console, const Json& command, unsigned asked) {
    const Json& paths = command["paths"];
    if (!paths.is_array()) throw ConsoleError("\"paths\" must be an array of paths");
    // Looked at before any path, so a command that mixes settings with "paths" changes nothing.
    // preparedObjects has the same list of settings; a new one belongs in both, or a prepared
    // command would take it for a plain read.
    for (const char* setting : {"position", "rotation", "localPosition", "localRotation", "active"})
        if (command.contains(setting)) throw ConsoleError(std::string("\"") + setting + "\" is set on one \"path\" at a time");
    Json objects = Json::array();
    // A path with no object does not fail the command. It gets an entry with "exists" false, so
    // the entries keep step with the paths.
    for (const Json& path : paths) {
        Json state(Json::value_t::object);
        objectState(state, ScenePath::findAbsolute(console.engine().scenes().loaded(), path.get<std::string>()), asked);
        objects.push_back(std::move(state));
    }
    Json answer = ok();
    answer["objects"] = std::move(objects);
    return answer;
}

// Sets first and reads last, so the answer shows the object as the command left it.
Json opObject(Console& console, const Json& command) {
    const unsigned asked = objectFieldsAsked(command);
    if (command.contains("paths")) return objectsState(console, command, asked);
    const std::string path = Console::member(command, "path").get<std::string>();
    GameObject* o = ScenePath::findAbsolute(console.engine().scenes().loaded(), path);
    Json answer = ok();
    // A missing object is an answer, not an error: "ok" stays true, "exists" is false and the
    // settings are passed over.
    if (!o) {
        objectState(answer, nullptr, asked);
        return answer;
    }
    Transform& t = o->transform();
    // Applied in this order, each read just before it is set. When both a world and a local
    // position are given, the local one comes later and has the last word; an error in one setting
    // comes after the earlier ones have taken effect.
    if (command.contains("position")) t.setPosition(vec3From(command["position"], "position"));
    if (command.contains("rotation")) t.setEulerAngles(vec3From(command["rotation"], "rotation"));
    if (command.contains("localPosition")) t.setLocalPosition(vec3From(command["localPosition"], "localPosition"));
    if (command.contains("localRotation")) t.setLocalEulerAngles(vec3From(command["localRotation"], "localRotation"));
    if (command.contains("active")) o->setActive(Console::member(command, "active").get<bool>());
    objectState(answer, o, asked);
    return answer;
}

// One query in the command itself, answered under "paths"; several under "each", answered under "found".
FindQueries findQueriesOf(const Json& command) {
    FindQueries queries;
    if (!command.contains("each")) {
        queries.add(command);
        return queries;
    }
    // An empty list is allowed and leaves the queries empty; findAnswer then gives an empty
    // "found".
    const Json& each = command["each"];
    if (!each.is_array()) throw ConsoleError("\"each\" must be an array of queries");
    for (const Json& query : each) queries.add(query);
    return queries;
}

// `each` must say how the queries were built. Without it there is exactly the one query of the
// command, which is why the first result can be taken unasked; with it there may be none.
Json findAnswer(FindQueries& queries, bool each, Engine& engine) {
    Json answer = ok();
    std::vector<Json> found = queries.run(engine);
    if (!each) {
        answer["paths"] = std::move(found.front());
        return answer;
    }
    Json all = Json::array();
    for (Json& paths : found) all.push_back(std::move(paths));
    answer["found"] = std::move(all);
    return answer;
}

Json opFind(Console& console, const Json& command) {
    FindQueries queries = findQueriesOf(command);
    return findAnswer(queries, command.contains("each"), console.engine());
}

// Writes if there is a "value", then reads back, so "exists" and "value" describe the store after
// the command. "type" decides which getter and setter are used, and is "int" when left out.
Json opPrefs(Console& console, const Json& command) {
    const std::string key = Console::member(command, "key").get<std::string>();
    const std::string kind = command.value("type", "int");
    if (kind != "int" && kind != "float") throw ConsoleError("\"type\" must be \"int\" or \"float\"");
    ProfileStore& store = console.engine().profile();
    if (command.contains("value")) {
        // -most - 1 is the lowest int, -2147483648, reached without writing a literal that does
        // not fit. A float's range is the same on both sides of zero, so there the negated maximum
        // is enough, and the cast to float stays in range.
        constexpr int most = std::numeric_limits<int>::max();
        constexpr double largest = std::numeric_limits<float>::max();
        if (kind == "int") store.setInt(key, Console::wholeNumber(command, "value", -most - 1, most));
        else store.setFloat(key, static_cast<float>(Console::number(command, "value", -largest, largest)));
    }
    Json answer = ok();
    answer["exists"] = store.hasKey(key);
    answer["value"] = kind == "int" ? Json(store.getInt(key)) : Json(store.getFloat(key, 0.0f));
    return answer;
}

// Each line carries its number "n", from which a caller can choose the "since" of its next
// request; without "since" the log is asked from 0.
Json opLog(Console& console, const Json& command) {
    Json lines = Json::array();
    for (const Log::Line& line : console.engine().log().since(command.value("since", std::uint64_t{0})))
        lines.push_back(Json{{"n", line.n}, {"text", line.text}});
    Json answer = ok();
    answer["lines"] = lines;
    return answer;
}

using TimeReading = Json (*)(Engine&);

// The one list of names for opTime and for the prepared forms of `time`. The readers capture
// nothing and are given the engine, so a plain function pointer is enough and can be copied into a
// prepared command.
const std::map<std::string, TimeReading, std::less<>>& timeReadings() {
    static const std::map<std::string, TimeReading, std::less<>> readings{
        {"timeScale", [](Engine& e) { return Json(jsonNumber(e.clock().timeScale)); }},
        {"fixedDeltaTime", [](Engine& e) { return Json(jsonNumber(e.clock().fixedDeltaTime)); }},
        {"time", [](Engine& e) { return Json(e.clock().time); }},
        {"unscaledTime", [](Engine& e) { return Json(e.clock().unscaledTime); }},
        {"frame", [](Engine& e) { return Json(e.clock().frameCount); }},
        {"sceneIndex", [](Engine& e) { return Json(e.scenes().active().buildIndex()); }},
        {"sceneName", [](Engine& e) { return Json(e.scenes().active().name()); }}};
    return readings;
}

// The clocks and the scene; a "fields" list picks some, by default all of them.
Json opTime(Console& console, const Json& command) {
    const auto& readings = timeReadings();
    Engine& engine = console.engine();
    Json answer = ok();
    if (!command.contains("fields")) {
        for (const auto& [name, read] : readings) answer[name] = read(engine);
        return answer;
    }
    const Json& fields = command["fields"];
    if (!fields.is_array()) throw ConsoleError("\"fields\" must be an array of names");
    for (const Json& name : fields) {
        auto it = name.is_string() ? readings.find(name.get_ref<const std::string&>()) : readings.end();
        if (it == readings.end()) throw ConsoleError("unknown time field " + name.dump());
        // A name asked twice ends up as one key here; plainTime, which has no keys, gives its
        // value twice.
        answer[it->first] = it->second(engine);
    }
    return answer;
}

// Like a component's destroy: the object goes at the end of the next frame.
Json opDestroy(Console& console, const Json& command) {
    // objectAt throws if there is no such object, so destroy is only called with one that was
    // found.
    console.engine().destroy(&console.objectAt(Console::member(command, "path").get<std::string>()));
    return ok();
}

// What `wait` waits for; an object or component not there yet does not hold.
std::function<bool()> waitCondition(Console& console, const Json& command) {
    // The first of "scene", "active" and "component" that is there is used and the others are
    // ignored. The returned test owns copies of what it needs from the command but refers to the
    // console, which must outlive it.
    if (command.contains("scene")) {
        const Json scene = command["scene"];
        if (!scene.is_string() && !scene.is_number_integer()) throw ConsoleError("\"scene\" must be a name or a build index");
        return [&console, scene] {
            const Scene& active = console.engine().scenes().active();
            return scene.is_string() ? active.name() == scene.get<std::string>() : active.buildIndex() == scene.get<int>();
        };
    }
    if (command.contains("active")) {
        const std::string path = Console::member(command, "active").get<std::string>();
        return [&console, path] {
            // Looked up again at each test, since frames run between them and may create, move or
            // destroy the object.
            GameObject* o = ScenePath::findAbsolute(console.engine().scenes().loaded(), path);
            return o && o->activeInHierarchy();
        };
    }
    if (!command.contains("component")) throw ConsoleError("\"wait\" needs \"scene\", \"active\" or \"component\"");
    // Type and field are found now, so a misspelled name is an error at once instead of a wait
    // that runs into its timeout. Only the component is left for the test itself, where its
    // absence means "not yet".
    const TypeInfo& type = Console::typeNamed(command);
    const FieldInfo& field = fieldNamed(type, command, "field");
    const Json expected = Console::member(command, "value");
    return [&console, &type, &field, command, expected] {
        try {
            Component* target = field.isStatic ? nullptr : &console.componentFor(command, type);
            // Compares JSON values, in which the numbers 1 and 1.0 are equal but 1 and "1" are
            // not.
            return field.get(target) == expected;
        } catch (const ConsoleError&) {
            return false;
        }
    };
}

// Tests the condition before the first frame and after each one. Running out of time is not an
// error: the answer has "ok" true and "held" false.
Json opWait(Console& console, const Json& command) {
    const std::function<bool()> holds = waitCondition(console, command);
    const float dt = frameTime(console, command);
    const double timeout = Console::number(command, "timeout", shortestFrame, mostFramesPerCommand * longestFrame);
    checkFrameCount(timeout, dt, "timeout");
    Engine& engine = console.engine();
    const double from = engine.clock().unscaledTime;
    // If the condition holds already, no frame runs and "seconds" is 0.
    bool held = holds();
    while (!held && engine.clock().unscaledTime - from + 1e-9 < timeout && console.frame(dt)) held = holds();
    Json answer = ok();
    answer["held"] = held;
    answer["seconds"] = engine.clock().unscaledTime - from;
    return answer;
}

Json opDigest(Console& console, const Json&) {
    const StateDigest digest = StateDigest::of(console.engine());
    return Json{{"ok", true},
                {"digest", digest.hex()},
                {"profileKeys", digest.profileKeys},
                {"objects", digest.objects},
                {"statics", digest.statics}};
}

// The answer still reaches the caller, because runConsole looks at the quit request only after
// writing it.
Json opQuit(Console& console, const Json&) {
    console.engine().profile().flush();
    console.requestQuit();
    return ok();
}

// ---- commands prepared once, run many times ----

// A `get`'s type and fields, found once; the component is looked up at each read, as opGet does.
struct PreparedFields {
    // Points into the command that Console::prepare shares with its functions; these fields must
    // not be used after that command is gone.
    const Json* command = nullptr;
    const TypeInfo* type = nullptr;
    std::vector<const FieldInfo*> fields;
    // With no text in it the command gave no path, and component() searches the loaded objects
    // instead.
    KeptPath path{""};
    // Set if the command had "fields", which makes the answer a list under "values" instead of one
    // "value".
    bool many = false;
    // The component found on the path's object, kept while it is there: components join an object at the end of its
    // list, so the first of the type stays the first.
    mutable Ref<Component> kept;

    // The path is followed at each read, and the kept component is used only if it still sits on
    // the object found. If the path has come to mean another object, or the component is gone, it
    // is looked up and kept anew.
    Component& component(Console& console) const {
        if (path.text().empty()) return console.componentFor(*command, *type);
        GameObject* o = path.find(console.engine().scenes());
        if (!o) throw ConsoleError("no object at \"" + path.text() + "\"");
        if (Component* c = kept.get(); c && c->gameObject() == o) return *c;
        Component& found = console.componentOn(*o, *type);
        kept = &found;
        return found;
    }

    // The fields' values in order, the component looked up only for an instance field.
    template <class Take>
    void read(Console& console, const Take& take) const {
        Component* component = nullptr;
        for (const FieldInfo* field : fields) {
            // `this->` is needed because the local pointer hides the method of the same name.
            if (!field->isStatic && !component) component = &this->component(console);
            take(field->get(field->isStatic ? nullptr : component));
        }
    }
};

// Empty when opGet is to answer the command, with its error if it has one, at each run.
std::optional<PreparedFields> preparedFields(const Json& command) {
    // A command with an "index", or with a path that is not a string, is left to opGet: the first
    // needs its count over the walk, the second its error.
    if (command.contains("index") || (command.contains("path") && !command["path"].is_string())) return {};
    PreparedFields prepared;
    // Keeps the address, not a copy, so the caller has to pass a command that lives as long as the
    // result; prepare does.
    prepared.command = &command;
    prepared.many = command.contains("fields");
    try {
        prepared.type = &Console::typeNamed(command);
        if (!prepared.many) prepared.fields.push_back(&fieldNamed(*prepared.type, command, "field"));
        else if (command["fields"].is_array())
            for (const Json& name : command["fields"]) prepared.fields.push_back(&fieldNamed(*prepared.type, name));
        else return {};
    } catch (const ConsoleError&) {
        // Names that cannot be found are not reported here. The empty result sends the command to
        // handle, which answers with the error each time it is run.
        return {};
    }
    prepared.path = KeptPath(command.value("path", std::string()));
    return prepared;
}

std::function<Json()> preparedGet(Console& console, const Json& command) {
    std::optional<PreparedFields> prepared = preparedFields(command);
    if (!prepared) return {};
    return [&console, get = std::move(*prepared)] {
        // Stays in force to the end of the run, so it covers the reads as well as the building of
        // the answer.
        const ExactFloatsInJson exact;
        Json values(Json::value_t::array);
        get.read(console, [&values](Json value) { values.push_back(std::move(value)); });
        Json answer = ok();
        if (get.many) answer["values"] = std::move(values);
        else answer["value"] = std::move(values.front());
        return answer;
    };
}

// An `object` that only reads: the fields asked and its path or paths; empty when opObject is to answer it.
struct PreparedObjects {
    unsigned asked = 0;
    std::vector<KeptPath> paths;
    bool many = false;
};

// Takes a command only if opObject would do nothing but read with it. Whatever would be an error
// there gives an empty result here, so opObject words the error.
std::optional<PreparedObjects> preparedObjects(const Json& command) {
    for (const char* setting : {"position", "rotation", "localPosition", "localRotation", "active"})
        if (command.contains(setting)) return {};
    PreparedObjects prepared;
    try {
        prepared.asked = objectFieldsAsked(command);
    } catch (const ConsoleError&) {
        return {};
    }
    prepared.many = command.contains("paths");
    // A single path becomes a list of one, so one loop checks both forms. A missing "path" becomes
    // null there, fails the string test and leaves the command to opObject. The conditional yields
    // a temporary, which the reference keeps alive to the end of the function.
    const Json& list = prepared.many ? command["paths"] : Json::array({command.value("path", Json())});
    if (!list.is_array()) return {};
    for (const Json& path : list) {
        if (!path.is_string()) return {};
        prepared.paths.emplace_back(path.get<std::string>());
    }
    return prepared;
}

GameObject* loadedObjectAt(Console& console, const KeptPath& path) { return path.find(console.engine().scenes()); }

std::function<Json()> preparedObject(Console& console, const Json& command) {
    std::optional<PreparedObjects> prepared = preparedObjects(command);
    if (!prepared) return {};
    return [&console, objects = std::move(*prepared)] {
        const ExactFloatsInJson exact;
        Json answer = ok();
        // A single path writes its state beside "ok", as opObject does; preparedObjects made sure
        // there is one.
        if (!objects.many) {
            objectState(answer, loadedObjectAt(console, objects.paths.front()), objects.asked);
            return answer;
        }
        Json states(Json::value_t::array);
        for (const KeptPath& path : objects.paths) {
            Json state(Json::value_t::object);
            objectState(state, loadedObjectAt(console, path), objects.asked);
            states.push_back(std::move(state));
        }
        answer["objects"] = std::move(states);
        return answer;
    };
}

// `time` with its fields named; empty when opTime is to answer it.
using NamedReadings = std::vector<std::pair<std::string, TimeReading>>;

// Without a "fields" list the result is empty and opTime gives all its readings.
std::optional<NamedReadings> preparedReadings(const Json& command) {
    if (!command.contains("fields") || !command["fields"].is_array()) return {};
    NamedReadings readings;
    for (const Json& name : command["fields"]) {
        auto it = name.is_string() ? timeReadings().find(name.get_ref<const std::string&>()) : timeReadings().end();
        if (it == timeReadings().end()) return {};
        // Copies the name and the function pointer, so the prepared command needs nothing more
        // from the JSON.
        readings.emplace_back(*it);
    }
    return readings;
}

std::function<Json()> preparedTime(Console& console, const Json& command) {
    std::optional<NamedReadings> prepared = preparedReadings(command);
    if (!prepared) return {};
    return [&console, readings = std::move(*prepared)] {
        const ExactFloatsInJson exact;
        Json answer = ok();
        for (const auto& [name, read] : readings) answer[name] = read(console.engine());
        return answer;
    };
}

// The numbers are checked once and captured. That includes the console's default dt when the
// command has none of its own.
std::function<Json()> preparedFrames(Console& console, const Json& command) {
    int n = 0;
    float dt = 0;
    try {
        n = Console::wholeNumber(command, "n", 0, int(mostFramesPerCommand));
        dt = frameTime(console, command);
    } catch (const ConsoleError&) {
        return {};
    }
    return [&console, n, dt] {
        console.runFrames(n, dt);
        return ok();
    };
}

std::function<Json()> preparedFind(Console& console, const Json& command) {
    FindQueries queries;
    try {
        // Building the queries can fail with other exceptions than ConsoleError, JSON type errors
        // among them, so every standard one sends the command back to opFind.
        queries = findQueriesOf(command);
    } catch (const std::exception&) {
        return {};
    }
    // `mutable` because findAnswer takes the queries by non-const reference, and a lambda's
    // captures are const otherwise.
    return [&console, queries = std::move(queries), each = command.contains("each")]() mutable {
        return findAnswer(queries, each, console.engine());
    };
}

// ---- the same reads answered as plain values ----

using PlainRead = std::function<void(std::vector<PlainValue>&)>;

// Booleans, signed integers and floating-point numbers get a type of their own; strings, lists,
// null and the rest stay Json.
PlainValue plainOf(Json value) {
    if (value.is_boolean()) return value.get<bool>();
    // is_number_integer is true for unsigned numbers too, so they are excluded by name. They stay
    // Json, as one above 9223372036854775807 would not fit the signed type.
    if (value.is_number_integer() && !value.is_number_unsigned()) return PlainValue(std::in_place_type<std::int64_t>, value.get<std::int64_t>());
    if (value.is_number_float()) return PlainValue(std::in_place_type<double>, value.get<double>());
    return PlainValue(std::in_place_type<Json>, std::move(value));
}

// As objectState answers, in the order its fields are listed.
void plainObjectState(std::vector<PlainValue>& values, GameObject* found, unsigned asked) {
    // The values carry no names, so position is all a reader has: first whether the object exists,
    // then the asked fields in the order of their bits. With "active" and "tag" an object gives
    // three values, and a missing one gives just false, so the leading value tells how many
    // follow. This order must match objectState.
    values.emplace_back(std::in_place_type<bool>, found != nullptr);
    if (!found) return;
    GameObject& o = *found;
    if (asked & activeField) values.emplace_back(std::in_place_type<bool>, o.activeInHierarchy());
    if (asked & activeSelfField) values.emplace_back(std::in_place_type<bool>, o.activeSelf());
    if (asked & positionField) values.emplace_back(std::in_place_type<glm::vec3>, o.transform().position());
    if (asked & rotationField) values.emplace_back(std::in_place_type<glm::vec3>, o.transform().eulerAngles());
    if (asked & tagField) values.emplace_back(std::in_place_type<Json>, o.tag.str());
    if (asked & layerField) values.emplace_back(std::in_place_type<std::int64_t>, o.layer);
    if (asked & childrenField) {
        Json children = Json::array();
        for (const auto& c : o.children()) children.push_back(c->name);
        values.emplace_back(std::in_place_type<Json>, std::move(children));
    }
}

PlainRead plainGet(Console& console, const Json& command) {
    std::optional<PreparedFields> prepared = preparedFields(command);
    if (!prepared) return {};
    return [&console, get = std::move(*prepared)](std::vector<PlainValue>& values) {
        const ExactFloatsInJson exact;
        // One value per field in the order asked, with no difference between "field" and "fields".
        get.read(console, [&values](Json value) { values.push_back(plainOf(std::move(value))); });
    };
}

PlainRead plainObject(Console& console, const Json& command) {
    std::optional<PreparedObjects> prepared = preparedObjects(command);
    if (!prepared) return {};
    return [&console, objects = std::move(*prepared)](std::vector<PlainValue>& values) {
        // The objects' values follow one another with nothing between them; the first value of
        // each tells whether more belong to it.
        for (const KeptPath& path : objects.paths) plainObjectState(values, loadedObjectAt(console, path), objects.asked);
    };
}

PlainRead plainTime(Console& console, const Json& command) {
    std::optional<NamedReadings> prepared = preparedReadings(command);
    if (!prepared) return {};
    return [&console, readings = std::move(*prepared)](std::vector<PlainValue>& values) {
        const ExactFloatsInJson exact;
        for (const auto& [name, read] : readings) values.push_back(plainOf(read(console.engine())));
    };
}

// Each query's paths, as one list.
PlainRead plainFind(Console& console, const Json& command) {
    FindQueries queries;
    try {
        queries = findQueriesOf(command);
    } catch (const std::exception&) {
        return {};
    }
    return [&console, queries = std::move(queries)](std::vector<PlainValue>& values) mutable {
        for (Json& paths : queries.run(console.engine())) values.emplace_back(std::in_place_type<Json>, std::move(paths));
    };
}

PlainRead plainFrames(Console& console, const Json& command) {
    // Reuses the prepared run and drops its answer, so the list stays empty; an exception from a
    // frame still reaches the caller.
    std::function<Json()> run = preparedFrames(console, command);
    if (!run) return {};
    return [run = std::move(run)](std::vector<PlainValue>&) { run(); };
}

}  // namespace

// Returns a test for whether the command's op is still a given built-in function. A command that
// is no object, or has no usable "op", matches nothing and raises no error here; handle reports it
// when it runs.
std::function<bool(Json (*)(Console&, const Json&))> Console::builtInOp(const Json& command) {
    const Op* op = nullptr;
    if (command.is_object() && command.contains("op") && command["op"].is_string()) {
        auto it = ops().find(command["op"].get_ref<const std::string&>());
        if (it != ops().end()) op = &it->second;
    }
    return [op](Json (*builtIn)(Console&, const Json&)) {
        // target() gives a pointer only if the op stores exactly this type of function pointer. An
        // op added as a lambda gives null and so never passes for a built-in one.
        auto* const* held = op ? op->target<Json (*)(Console&, const Json&)>() : nullptr;
        return held && *held == builtIn;
    };
}

// The ops prepared here are taken only while the built-in one still answers
// to their name (another module may have put its own in its place).
std::function<Json()> Console::preparedRun(const Json& command) {
    // Settled once, while the command is being prepared: a later addOp does not alter a command
    // that got a function here, whereas one left to handle looks its op up at each run.
    const auto builtIn = builtInOp(command);
    if (builtIn(opGet)) return preparedGet(*this, command);
    if (builtIn(opObject)) return preparedObject(*this, command);
    if (builtIn(opTime)) return preparedTime(*this, command);
    if (builtIn(opFrames)) return preparedFrames(*this, command);
    if (builtIn(opFind)) return preparedFind(*this, command);
    return {};
}

std::function<void(std::vector<PlainValue>&)> Console::preparedRead(const Json& command) {
    // Takes the same ops as preparedRun, and prepare asks for it only after that has given a
    // function.
    const auto builtIn = builtInOp(command);
    if (builtIn(opGet)) return plainGet(*this, command);
    if (builtIn(opObject)) return plainObject(*this, command);
    if (builtIn(opTime)) return plainTime(*this, command);
    if (builtIn(opFrames)) return plainFrames(*this, command);
    if (builtIn(opFind)) return plainFind(*this, command);
    return {};
}

// Built at its first use, so addOp works no matter which module is initialized first. There is one
// table for the whole program, so an op added through it is there for each console.
std::map<std::string, Console::Op>& Console::ops() {
    static std::map<std::string, Op> table{
        {"load", opLoad},   {"frames", opFrames}, {"seconds", opSeconds}, {"get", opGet},   {"set", opSet},
        {"call", opCall},   {"touch", opTouch},   {"axis", opAxis},       {"key", opKey},   {"object", opObject},
        {"find", opFind},   {"prefs", opPrefs},   {"log", opLog},         {"time", opTime}, {"quit", opQuit},
        {"destroy", opDestroy}, {"wait", opWait}, {"digest", opDigest}};
    return table;
}

// A name already in the table gets the new op in place of the old one, built-in ones included.
void Console::addOp(std::string name, Op op) { ops()[std::move(name)] = std::move(op); }

namespace {

// The error a failed command answers, from the exception being handled.
std::string failureText() {
    // Throws the exception being handled again to sort it by type, so it may only be called from
    // within a catch block; elsewhere a bare throw ends the program. The specific types must stand
    // before std::exception, which would otherwise take them.
    try {
        throw;
    } catch (const ConsoleError& e) {
        return e.what();
    } catch (const SceneFileError& e) {
        return e.what();
    } catch (const Json::exception& e) {
        return std::string("bad command: ") + e.what();
    } catch (const std::exception& e) {
        return printableText(e.what());
    }
}

}  // namespace

// Does nothing when no recorder is registered. Ill-formed UTF-8 is replaced while writing, since
// dump would otherwise throw and fail the command.
void Console::record(const Json& command) {
    if (InputRecorder* recorder = engine_.findService<InputRecorder>())
        recorder->line(command.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The frame around each command: record it, run it, and turn a standard exception into an error
// answer. Recording comes first, so commands that fail are recorded too, and a fault while
// recording is answered like any other.
template <class Run>
Json Console::answering(const Json& command, const Run& run) {
    try {
        record(command);
        return run();
    } catch (const std::exception&) {
        // A fault deeper down answers this command only; the console goes on.
        return Json{{"ok", false}, {"error", failureText()}};
    }
}

Json Console::handle(const Json& command) {
    return answering(command, [&] {
        // Tested inside the guarded call, so even a bare number or list sent as a command is
        // recorded and gets an error answer.
        if (!command.is_object()) throw ConsoleError("a command must be a JSON object");
        const Json& op = member(command, "op");
        if (!op.is_string()) throw ConsoleError("\"op\" must be a string");
        auto it = ops().find(op.get<std::string>());
        if (it == ops().end()) throw ConsoleError("unknown op \"" + op.get<std::string>() + "\"");
        return it->second(*this, command);
    });
}

// The result refers to this console, which must outlive it. It always gets a run function, but a
// plain read only for ops that have one.
PreparedCommand Console::prepare(Json command) {
    PreparedCommand prepared;
    // One copy of the command is owned jointly by the functions made below. The prepared fields
    // point into it, so each of these functions has to hold it.
    auto shared = std::make_shared<const Json>(std::move(command));
    prepared.command_ = shared;
    std::function<Json()> fast = preparedRun(*shared);
    if (!fast) {
        // handle records the command and catches its errors itself, so it is not wrapped in
        // answering, which would record it twice.
        prepared.run_ = [this, shared] { return handle(*shared); };
        return prepared;
    }
    prepared.run_ = [this, shared, fast = std::move(fast)] { return answering(*shared, fast); };
    std::function<void(std::vector<PlainValue>&)> plain = preparedRead(*shared);
    if (!plain) return prepared;
    // A plain read has no JSON answer to put an error in, so it throws instead, with the text that
    // the answer would have carried.
    prepared.read_ = [this, shared, plain = std::move(plain)](std::vector<PlainValue>& values) {
        try {
            record(*shared);
            plain(values);
        } catch (const std::exception&) {
            throw ConsoleError(failureText());
        }
    };
    return prepared;
}

void PreparedCommand::read(std::vector<PlainValue>& values) const {
    // Tested before the list is cleared, so a refused call leaves the caller's values alone.
    if (!read_) throw ConsoleError(command_ ? command_->dump() + " is not a plain read" : "no command was prepared");
    // clear keeps the memory, so a list passed in again and again soon needs no new allocation. If
    // the read throws, the values read up to then remain in it.
    values.clear();
    read_(values);
}

// The `touch` command for callers that already have the touches, without a trip through JSON. It
// is recorded in the same form and, as in handle, before the check, so refused touches are
// recorded as well.
Json Console::touch(const std::vector<Touch>& touches) {
    if (InputRecorder* recorder = engine_.findService<InputRecorder>())
        recorder->line(touchCommand(touches).dump(-1, ' ', false, Json::error_handler_t::replace));
    try {
        checkTouches(touches);
    } catch (const ConsoleError& e) {
        return Json{{"ok", false}, {"error", e.what()}};
    }
    engine_.input().setTouches(touches);
    return ok();
}

// The answer is written whatever bytes an error text quotes: ill-formed
// UTF-8 becomes U+FFFD instead of stopping the writer.
std::string Console::handleLine(const std::string& line) {
    Json command;
    try {
        JsonTextRules rules;
        rules.maxDepth = deepestNesting;
        command = parseJsonText(line, rules);
    } catch (const JsonTextError& e) {
        // A line that does not parse never reaches handle, so it is answered but not recorded.
        return answerText(Json{{"ok", false}, {"error", std::string("malformed JSON: ") + e.what()}});
    }
    return answerText(handle(command));
}

// Without indentation the text has no line breaks, and those inside strings are escaped, so an
// answer always takes up one line.
std::string Console::answerText(const Json& answer) { return answer.dump(-1, ' ', false, Json::error_handler_t::replace); }

namespace {

void call(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

int runConsole(Engine& engine, int inputFd, std::ostream& out, float defaultDt, const ConsoleHost& host) {
    // Every way out of the loop passes through here, so the profile is flushed before the exit
    // code is returned. The code is 0 for an ordinary end and 128 plus the signal number
    // otherwise, as shells do: 143 for SIGTERM, which is 15.
    const auto finish = [&engine](int code) {
        engine.profile().flush();
        return code;
    };
    Console console(engine, defaultDt);
    std::string buffer;
    std::size_t scanned = 0;  // the bytes of buffer known to hold no newline, so a long line is read once
    std::vector<char> chunk(1 << 16);
    for (;;) {
        std::size_t start = 0;
        // Takes out all complete lines. With "ab" left over and scanned at 2, adding "c\nd\n"
        // starts the search at 2 and finds the newline at 3: the line is "abc" and start becomes
        // 4. From there start is the larger, the newline at 5 gives "d", and nothing is left.
        for (std::size_t newline; (newline = buffer.find('\n', std::max(start, scanned))) != std::string::npos;) {
            const std::string line = buffer.substr(start, newline - start);
            start = newline + 1;
            // Blank lines get no answer, so a caller that counts answers must not count them. The
            // carriage return is in the set for input with CRLF line ends.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            call(host.beforeCommand);
            // Flushed at once, because the other side may wait for this answer before it sends
            // anything more.
            out << console.handleLine(line) << '\n' << std::flush;
            // Looked at after the answer is out; lines still in the buffer are dropped.
            if (console.quitRequested() || engine.quitRequested()) return finish(0);
            if (const int signal = shutdownSignal()) return finish(128 + signal);
            call(host.afterCommand);
        }
        // Removed in one go after the loop, so the remainder is moved once and not for each line.
        buffer.erase(0, start);
        scanned = buffer.size();
        // Tested again here for signals that arrive while no command is running; a poll they
        // interrupt comes back to this point.
        if (const int signal = shutdownSignal()) return finish(128 + signal);
        if (host.closeRequested && host.closeRequested()) return finish(0);
        pollfd waiting{inputFd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, host.waitMilliseconds);
        call(host.whileWaiting);
        engine.profile().tick();  // the write-behind goes on while the console waits
        // Nothing to read, or poll was interrupted: go round again, which tests the signal and the
        // host's close request before the next wait.
        if (ready <= 0) continue;
        const ssize_t got = ::read(inputFd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        // End of input, or a read error other than an interruption.
        if (got <= 0) {
            if (buffer.empty()) return finish(0);
            // The last line may lack its newline. Adding one lets the loop run it like any other;
            // the buffer is then empty, and the next read that finds the end finishes.
            buffer.push_back('\n');
            continue;
        }
        buffer.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

}  // namespace hp
