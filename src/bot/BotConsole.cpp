/*
 * Gives the bot typed questions and actions on top of the game's console. Commands that repeat are
 * prepared once and kept in commands_ under a text key; send returns the JSON answer, while read
 * fills a reused vector of plain values. A command that fails becomes a BotError. frames and
 * waitForActive finish in afterFrames, which notices a closed game and runs the watcher.
 * References returned by the reading methods point into shared vectors, so they hold only until
 * the next read into the same one.
 */
#include "bot/BotConsole.h"

#include <type_traits>

#include "platform/console.h"
#include "platform/engine.h"

namespace hp::bot {

// The console is kept by reference and has to outlive this object.
BotConsole::BotConsole(Console& console)
    : console_(console), gameTimeRead_(console.prepare({{"op", "time"}, {"fields", Json::array({"time"})}})) {}

Json BotConsole::send(const Json& command) { return checked(console_.handle(command), command); }

Json BotConsole::send(const PreparedCommand& command) { return checked(command.run(), command.command()); }

// An answer without "ok" counts as a refusal. The counter goes up first, so refused commands are
// counted too.
Json BotConsole::checked(Json answer, const Json& command) {
    ++commandsSent_;
    if (!answer.value("ok", false))
        throw BotError(command.dump() + " -> " + answer.value("error", std::string("no error text")));
    return answer;
}

const std::vector<PlainValue>& BotConsole::read(const PreparedCommand& command) { return readInto(command, values_); }

const std::vector<PlainValue>& BotConsole::readInto(const PreparedCommand& command, std::vector<PlainValue>& values) {
    ++commandsSent_;
    try {
        command.read(values);
    } catch (const ConsoleError& e) {
        // The command's text is put in front only when the command reads plain values; otherwise
        // the error's own text stands alone.
        throw BotError((command.readsPlain() ? command.command().dump() + " -> " : std::string()) + e.what());
    }
    return values;
}

namespace {

constexpr std::size_t mostRememberedCommands = 4096;  // far above one level's; a long run starts afresh

// emplace would keep an "op" already present in fields, so callers must leave it out.
Json command(const char* op, Json::object_t fields) {
    fields.emplace("op", op);
    return Json(std::move(fields));
}

Json namesOf(std::initializer_list<const char*> fields) {
    Json names = Json::array();
    for (const char* field : fields) names.push_back(field);
    return names;
}

}  // namespace

// Needs a list of at least three numbers; elements after the third are ignored.
glm::vec3 vec3Of(const Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

namespace {

[[noreturn]] void notA(const char* wanted) { throw BotError(std::string("the console answered no ") + wanted); }

}  // namespace

// A number can be held as a double or as a whole number, and both are accepted. Any other type
// throws a BotError.
float floatOf(const PlainValue& value) {
    if (const double* number = std::get_if<double>(&value)) return static_cast<float>(*number);
    if (const std::int64_t* whole = std::get_if<std::int64_t>(&value)) return static_cast<float>(*whole);
    notA("number");
}

// A fraction is cut off, not rounded: 2.9 gives 2 and -2.9 gives -2.
int intOf(const PlainValue& value) {
    if (const std::int64_t* whole = std::get_if<std::int64_t>(&value)) return static_cast<int>(*whole);
    if (const double* number = std::get_if<double>(&value)) return static_cast<int>(*number);
    notA("number");
}

bool boolOf(const PlainValue& value) {
    if (const bool* truth = std::get_if<bool>(&value)) return *truth;
    notA("truth");
}

// Takes a vector as it is, or a JSON list holding the components.
glm::vec3 vec3Of(const PlainValue& value) {
    if (const glm::vec3* vector = std::get_if<glm::vec3>(&value)) return *vector;
    if (const Json* list = std::get_if<Json>(&value)) return vec3Of(*list);
    notA("vector");
}

const Json& jsonOf(const PlainValue& value) {
    if (const Json* json = std::get_if<Json>(&value)) return *json;
    notA("list or text");
}

// Each part ends in a newline, so "ab", "c" and "a", "bc" make different keys. The first part
// names the query and must differ between queries that build different commands: build runs only
// on a miss, and a hit is not compared with what build would give.
template <class Build>
const PreparedCommand& BotConsole::remembered(std::initializer_list<std::string_view> key, std::initializer_list<const char*> more,
                                   const Build& build) {
    key_.clear();
    for (std::string_view part : key) key_.append(part).push_back('\n');
    for (const char* part : more) key_.append(part).push_back('\n');
    return rememberedByKey(build);
}

// Looks up key_, which the caller must have filled in. build may return JSON, which is prepared
// here, or a command that is prepared already. Clearing a full map destroys the stored commands,
// so a reference returned earlier must not be kept across calls.
template <class Build>
const PreparedCommand& BotConsole::rememberedByKey(const Build& build) {
    auto it = commands_.find(key_);
    if (it != commands_.end()) return it->second;
    if (commands_.size() >= mostRememberedCommands) commands_.clear();
    if constexpr (std::is_same_v<decltype(build()), PreparedCommand>) return commands_.emplace(key_, build()).first->second;
    else return commands_.emplace(key_, console_.prepare(build())).first->second;
}

Json BotConsole::get(const std::string& component, const std::string& field, const std::string& path) {
    const PreparedCommand& get = remembered({"get", component, field, path}, {}, [&] {
        Json c = command("get", {{"component", component}, {"field", field}});
        // An empty path is left out of the command, not sent as an empty string.
        if (!path.empty()) c["path"] = path;
        return c;
    });
    return std::move(send(get)["value"]);
}

// Shares its key with get because both build the same command; this one reads a plain value where
// get returns JSON. The next read overwrites the value behind the reference.
const PlainValue& BotConsole::field(const std::string& component, const std::string& field, const std::string& path) {
    const PreparedCommand& get = remembered({"get", component, field, path}, {}, [&] {
        Json c = command("get", {{"component", component}, {"field", field}});
        if (!path.empty()) c["path"] = path;
        return c;
    });
    return read(get).front();
}

float BotConsole::getFloat(const std::string& component, const std::string& name, const std::string& path) {
    return floatOf(field(component, name, path));
}

PreparedCommand BotConsole::prepareGet(const std::string& component, std::initializer_list<const char*> fields,
                                       const std::string& path) {
    Json c = command("get", {{"component", component}, {"fields", namesOf(fields)}});
    if (!path.empty()) c["path"] = path;
    return console_.prepare(std::move(c));
}

PreparedCommand BotConsole::prepareObjects(const std::vector<std::string>& paths, std::initializer_list<const char*> fields) {
    return console_.prepare(command("object", {{"paths", paths}, {"fields", namesOf(fields)}}));
}

// The field names are part of the key, in their order, so each list of fields gets a prepared
// command of its own.
const std::vector<PlainValue>& BotConsole::getMany(const std::string& component, std::initializer_list<const char*> fields,
                                                   const std::string& path) {
    return read(remembered({"getMany", component, path}, fields, [&] { return prepareGet(component, fields, path); }));
}

Json BotConsole::object(const std::string& path) { return send(command("object", {{"path", path}})); }

// The first value tells whether the object exists, and the requested fields start at the second.
// Callers check that flag before they touch the rest.
const std::vector<PlainValue>& BotConsole::objectState(const std::string& path, std::initializer_list<const char*> fields) {
    const PreparedCommand& ask = remembered({"object", path}, fields, [&] {
        return command("object", {{"path", path}, {"fields", namesOf(fields)}});
    });
    return read(ask);
}

const std::vector<PlainValue>& BotConsole::objects(const std::vector<std::string>& paths,
                                                   std::initializer_list<const char*> fields) {
    key_ = "objects\n";
    for (const std::string& path : paths) key_.append(path).push_back('\n');
    // The empty line marks the end of the paths. Without it, paths a and b with field c would
    // share a key with path a and fields b and c.
    key_.push_back('\n');
    for (const char* field : fields) key_.append(field).push_back('\n');
    return read(rememberedByKey([&] { return prepareObjects(paths, fields); }));
}

bool BotConsole::exists(const std::string& path) { return boolOf(objectState(path, {}).front()); }

bool BotConsole::active(const std::string& path) {
    const std::vector<PlainValue>& state = objectState(path, {"active"});
    // The order matters: the second value is looked at only when the object exists.
    return boolOf(state[0]) && boolOf(state[1]);
}

bool BotConsole::eitherActive(const std::string& first, const std::string& second) {
    return anyActive(objects({first, second}, {"active"}));
}

// The list has no fixed stride: an object that exists takes two values, a missing one only its
// false. With false, true, true the walk steps from index 0 to 1 and finds the second object
// active.
bool BotConsole::anyActive(const std::vector<PlainValue>& states) {
    for (std::size_t i = 0; i < states.size(); i += boolOf(states[i]) ? 2 : 1)
        if (boolOf(states[i]) && boolOf(states[i + 1])) return true;
    return false;
}

// Empty for a missing object and for an inactive one. position differs in that it ignores the
// active flag.
std::optional<glm::vec3> BotConsole::activePosition(const std::string& path) {
    const std::vector<PlainValue>& state = objectState(path, {"active", "position"});
    if (!boolOf(state[0]) || !boolOf(state[1])) return std::nullopt;
    return vec3Of(state[2]);
}

std::optional<glm::vec3> BotConsole::position(const std::string& path) {
    const std::vector<PlainValue>& state = objectState(path, {"position"});
    if (!boolOf(state[0])) return std::nullopt;
    return vec3Of(state[1]);
}

// A missing object reads as one without children.
std::vector<std::string> BotConsole::children(const std::string& path) {
    const std::vector<PlainValue>& state = objectState(path, {"children"});
    if (!boolOf(state[0])) return {};
    return jsonOf(state[1]).get<std::vector<std::string>>();
}

// Each frame count has its own prepared command. The watcher runs once after the whole batch, not
// once per frame, so larger batches mean fewer calls to it.
void BotConsole::frames(int n) {
    const PreparedCommand& run = remembered({"frames", std::to_string(n)}, {}, [n] { return command("frames", {{"n", n}}); });
    read(run);
    afterFrames();
}

bool BotConsole::waitForActive(const std::string& path, double seconds) {
    const bool held = send(command("wait", {{"active", path}, {"timeout", seconds}})).value("held", false);
    // The watcher gets one call here, after the wait has ended, whether or not the object became
    // active.
    afterFrames();
    return held;
}

// The quit check comes first, so it also works with no watcher set. watching_ stops a watcher that
// steps frames itself from being called again from within. It is cleared on an exception too;
// otherwise the watcher would stay silent from then on.
void BotConsole::afterFrames() {
    if (console_.engine().quitRequested()) throw BotError("the game was closed");
    if (!watcher_ || watching_) return;
    watching_ = true;
    try {
        watcher_();
    } catch (...) {
        watching_ = false;
        throw;
    }
    watching_ = false;
}

// False means the console accepted the command but reported no click; a refused command throws.
bool BotConsole::click(const std::string& path) {
    const PreparedCommand& press = remembered({"click", path}, {}, [&] { return command("click", {{"path", path}}); });
    return send(press).value("clicked", false);
}

void BotConsole::key(int code, bool down) {
    const PreparedCommand& press = remembered({"key", std::to_string(code), down ? "down" : "up"}, {}, [&] { return command("key", {{"code", code}, {"down", down}}); });
    send(press);
}

void BotConsole::pointer(const std::string& path, bool down) {
    send({{"op", "pointer"}, {"path", path}, {"down", down}});
}

void BotConsole::touch(const std::vector<Touch>& touches) {
    // The touches go to the console directly, not as JSON. This stub serves only the error text,
    // which therefore does not list them.
    static const Json described = command("touch", {});
    checked(console_.touch(touches), described);
}

std::vector<std::string> BotConsole::find(const std::string& by, const std::string& what) {
    return send(command("find", {{by, what}}))["paths"].get<std::vector<std::string>>();
}

std::string BotConsole::firstWith(const std::string& component) {
    const std::vector<std::string> paths = find("component", component);
    if (paths.empty()) throw BotError("no " + component + " in the level");
    return paths.front();
}

const std::vector<PlainValue>& BotConsole::findEach(
    std::initializer_list<std::pair<const char*, const char*>> queries) {
    // Each query adds its kind and its value to the key, in order, so the same queries in another
    // order are prepared separately.
    key_ = "findEach\n";
    for (const auto& [by, what] : queries) key_.append(by).append("\n").append(what).push_back('\n');
    const PreparedCommand& find = rememberedByKey([&] {
        Json each = Json::array();
        for (const auto& [by, what] : queries) each.push_back(Json{{by, what}});
        return command("find", {{"each", each}});
    });
    // Results go to found_, so a caller can walk them while asking questions that read into
    // values_.
    return readInto(find, found_);
}

Json BotConsole::log(std::uint64_t since) { return std::move(send(command("log", {{"since", since}}))["lines"]); }

Json BotConsole::adShowing() {
    const PreparedCommand& ask = remembered({"ads", "showing"}, {}, [] { return command("ads", {{"fields", Json::array({"showing"})}}); });
    return std::move(send(ask)["showing"]);
}

bool BotConsole::adOffers(const std::string& action) {
    const Json showing = adShowing();
    // Anything but an object here means that no ad is on screen.
    if (!showing.is_object()) return false;
    for (const Json& offered : showing.value("actions", Json::array()))
        if (offered == action) return true;
    return false;
}

void BotConsole::dismissAd() {
    constexpr double step = 0.25;
    constexpr double longest = 30;  // an interstitial closes after 3 s, a video after 5 s
    // The loop runs until no ad is showing, so ads that follow one another are closed in turn.
    // Waiting goes in steps of 0.25 s, and the error comes at 30.25, the first value above 30. A
    // pass that closes an ad adds a step as well.
    for (double waited = 0; adShowing().is_object(); waited += step) {
        if (adOffers("close")) {
            send({{"op", "ads"}, {"action", "close"}});
            frames(1);
            continue;
        }
        if (waited > longest) throw BotError("an ad on screen never offered its close button");
        send({{"op", "seconds"}, {"t", step}});
    }
}

Json BotConsole::time() { return send({{"op", "time"}}); }

// Uses the command prepared in the constructor, so no key is built or looked up. The time has to
// arrive as a double, because std::get throws on another type.
double BotConsole::gameTime() { return std::get<double>(read(gameTimeRead_).front()); }

std::string BotConsole::sceneName() {
    const PreparedCommand& ask = remembered({"time", "sceneName"}, {}, [] { return command("time", {{"fields", Json::array({"sceneName"})}}); });
    return send(ask)["sceneName"].get<std::string>();
}

std::int64_t BotConsole::frameCount() {
    // The second key part keeps this command apart from the one in sceneName, which has the same
    // op but asks for another field.
    const PreparedCommand& ask = remembered({"time", "frame"}, {}, [] { return command("time", {{"fields", Json::array({"frame"})}}); });
    return send(ask)["frame"].get<std::int64_t>();
}

}  // namespace hp::bot
