#include "bot/BotConsole.h"

#include "platform/console.h"
#include "platform/engine.h"

namespace hp::bot {

BotConsole::BotConsole(Console& console) : console_(console) {}

Json BotConsole::send(const Json& command) {
    ++commandsSent_;
    Json answer = console_.handle(command);
    if (!answer.value("ok", false))
        throw BotError(command.dump() + " -> " + answer.value("error", std::string("no error text")));
    return answer;
}

namespace {

constexpr std::size_t mostRememberedCommands = 4096;  // far above one level's; a long run starts afresh

Json command(const char* op, Json::object_t fields) {
    fields.emplace("op", op);
    return Json(std::move(fields));
}

}  // namespace

glm::vec3 vec3Of(const Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

const Json& BotConsole::remembered(const std::string& key, const std::function<Json()>& build) {
    auto it = commands_.find(key);
    if (it != commands_.end()) return it->second;
    if (commands_.size() >= mostRememberedCommands) commands_.clear();
    return commands_.emplace(key, build()).first->second;
}

Json BotConsole::get(const std::string& component, const std::string& field, const std::string& path) {
    const Json& get = remembered("get\n" + component + '\n' + field + '\n' + path, [&] {
        Json c = command("get", {{"component", component}, {"field", field}});
        if (!path.empty()) c["path"] = path;
        return c;
    });
    return std::move(send(get)["value"]);
}

Json BotConsole::getMany(const std::string& component, std::initializer_list<const char*> fields, const std::string& path) {
    std::string key = "getMany\n" + component + '\n' + path;
    for (const char* field : fields) key += std::string("\n") + field;
    const Json& get = remembered(key, [&] {
        Json names = Json::array();
        for (const char* field : fields) names.push_back(field);
        Json c = command("get", {{"component", component}, {"fields", names}});
        if (!path.empty()) c["path"] = path;
        return c;
    });
    return std::move(send(get)["values"]);
}

Json BotConsole::object(const std::string& path) { return send(command("object", {{"path", path}})); }

Json BotConsole::object(const std::string& path, std::initializer_list<const char*> fields) {
    std::string key = "object\n" + path;
    for (const char* field : fields) key += std::string("\n") + field;
    const Json& ask = remembered(key, [&] {
        Json names = Json::array();
        for (const char* field : fields) names.push_back(field);
        return command("object", {{"path", path}, {"fields", names}});
    });
    return send(ask);
}

bool BotConsole::exists(const std::string& path) { return object(path, {}).value("exists", false); }

bool BotConsole::active(const std::string& path) {
    const Json answer = object(path, {"active"});
    return answer.value("exists", false) && answer.value("active", false);
}

std::optional<glm::vec3> BotConsole::activePosition(const std::string& path) {
    const Json answer = object(path, {"active", "position"});
    if (!answer.value("exists", false) || !answer.value("active", false)) return std::nullopt;
    return vec3Of(answer["position"]);
}

std::optional<glm::vec3> BotConsole::position(const std::string& path) {
    const Json answer = object(path, {"position"});
    if (!answer.value("exists", false)) return std::nullopt;
    return vec3Of(answer["position"]);
}

std::vector<std::string> BotConsole::children(const std::string& path) {
    const Json answer = object(path, {"children"});
    return answer.value("children", Json::array()).get<std::vector<std::string>>();
}

void BotConsole::frames(int n) {
    const Json& run = remembered("frames\n" + std::to_string(n), [n] { return command("frames", {{"n", n}}); });
    send(run);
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

bool BotConsole::click(const std::string& path) {
    return send({{"op", "click"}, {"path", path}}).value("clicked", false);
}

void BotConsole::key(int code, bool down) {
    const Json& press = remembered("key\n" + std::to_string(code) + (down ? " down" : " up"),
                                   [&] { return command("key", {{"code", code}, {"down", down}}); });
    send(press);
}

void BotConsole::pointer(const std::string& path, bool down) {
    send({{"op", "pointer"}, {"path", path}, {"down", down}});
}

void BotConsole::touch(const Json& touches) { send({{"op", "touch"}, {"touches", touches}}); }

std::vector<std::string> BotConsole::find(const std::string& by, const std::string& what) {
    return send(command("find", {{by, what}}))["paths"].get<std::vector<std::string>>();
}

std::vector<std::vector<std::string>> BotConsole::findEach(
    std::initializer_list<std::pair<const char*, const char*>> queries) {
    std::string key = "findEach";
    for (const auto& [by, what] : queries) key += std::string("\n") + by + '\n' + what;
    const Json& find = remembered(key, [&] {
        Json each = Json::array();
        for (const auto& [by, what] : queries) each.push_back(Json{{by, what}});
        return command("find", {{"each", each}});
    });
    return send(find)["found"].get<std::vector<std::vector<std::string>>>();
}

Json BotConsole::log(std::uint64_t since) { return send({{"op", "log"}, {"since", since}})["lines"]; }

Json BotConsole::adShowing() {
    static const Json ask = command("ads", {{"fields", Json::array({"showing"})}});
    return std::move(send(ask)["showing"]);
}

bool BotConsole::adOffers(const std::string& action) {
    const Json showing = adShowing();
    if (!showing.is_object()) return false;
    for (const Json& offered : showing.value("actions", Json::array()))
        if (offered == action) return true;
    return false;
}

void BotConsole::dismissAd() {
    constexpr double step = 0.25;
    constexpr double longest = 30;  // an interstitial closes after 3 s, a video after 5 s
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

double BotConsole::gameTime() {
    static const Json ask = command("time", {{"fields", Json::array({"time"})}});
    return send(ask)["time"].get<double>();
}

std::string BotConsole::sceneName() {
    static const Json ask = command("time", {{"fields", Json::array({"sceneName"})}});
    return send(ask)["sceneName"].get<std::string>();
}

std::int64_t BotConsole::frameCount() {
    static const Json ask = command("time", {{"fields", Json::array({"frame"})}});
    return send(ask)["frame"].get<std::int64_t>();
}

}  // namespace hp::bot
