#include "bot/BotConsole.h"

#include "platform/console.h"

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

void BotConsole::frames(int n) { send({{"op", "frames"}, {"n", n}}); }

void BotConsole::click(const std::string& path) { send({{"op", "click"}, {"path", path}}); }

void BotConsole::key(int code, bool down) { send({{"op", "key"}, {"code", code}, {"down", down}}); }

void BotConsole::pointer(const std::string& path, bool down) {
    send({{"op", "pointer"}, {"path", path}, {"down", down}});
}

void BotConsole::touch(const Json& touches) { send({{"op", "touch"}, {"touches", touches}}); }

std::vector<std::string> BotConsole::find(const std::string& by, const std::string& what) {
    return send({{"op", "find"}, {by, what}})["paths"].get<std::vector<std::string>>();
}

Json BotConsole::log(std::uint64_t since) { return send({{"op", "log"}, {"since", since}})["lines"]; }

Json BotConsole::time() { return send({{"op", "time"}}); }

}  // namespace hp::bot
