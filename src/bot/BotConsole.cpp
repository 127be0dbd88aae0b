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

Json BotConsole::get(const std::string& component, const std::string& field, const std::string& path) {
    Json command{{"op", "get"}, {"component", component}, {"field", field}};
    if (!path.empty()) command["path"] = path;
    return send(command)["value"];
}

Json BotConsole::object(const std::string& path) { return send({{"op", "object"}, {"path", path}}); }

bool BotConsole::exists(const std::string& path) { return object(path).value("exists", false); }

bool BotConsole::active(const std::string& path) {
    const Json answer = object(path);
    return answer.value("exists", false) && answer.value("active", false);
}

void BotConsole::frames(int n) {
    send({{"op", "frames"}, {"n", n}});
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

void BotConsole::key(int code, bool down) { send({{"op", "key"}, {"code", code}, {"down", down}}); }

void BotConsole::pointer(const std::string& path, bool down) {
    send({{"op", "pointer"}, {"path", path}, {"down", down}});
}

void BotConsole::touch(const Json& touches) { send({{"op", "touch"}, {"touches", touches}}); }

std::vector<std::string> BotConsole::find(const std::string& by, const std::string& what) {
    return send({{"op", "find"}, {by, what}})["paths"].get<std::vector<std::string>>();
}

Json BotConsole::log(std::uint64_t since) { return send({{"op", "log"}, {"since", since}})["lines"]; }

Json BotConsole::ads() { return send({{"op", "ads"}}); }

bool BotConsole::adOffers(const std::string& action) {
    const Json showing = ads()["showing"];
    if (!showing.is_object()) return false;
    for (const Json& offered : showing.value("actions", Json::array()))
        if (offered == action) return true;
    return false;
}

void BotConsole::dismissAd() {
    constexpr double step = 0.25;
    constexpr double longest = 30;  // an interstitial closes after 3 s, a video after 5 s
    for (double waited = 0; ads()["showing"].is_object(); waited += step) {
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

}  // namespace hp::bot
