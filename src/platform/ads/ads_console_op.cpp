#include <string>

#include "platform/ads/ad_simulation.h"
#include "platform/console.h"

namespace hp {
namespace {

constexpr std::string_view consoleSettings[] = {"fill", "error", "delay", "ready", "result"};

std::string textMember(const Json& command, const char* key) {
    const Json& value = Console::member(command, key);
    if (!value.is_string()) throw ConsoleError(std::string("\"") + key + "\" must be a text");
    return value.get<std::string>();
}

Json settingsOf(const Json& command) {
    Json settings = Json::object();
    for (const auto& [key, value] : command.items())
        if (key != "op" && key != "network" && key != "kind") settings[key] = value;
    return settings;
}

// With settings: the outcomes of one network and kind from now on. Without:
// the record of calls, narrowed to the network and kind when given.
Json opAds(Console& console, const Json& command) {
    AdSimulation& sim = console.engine().service<AdSimulation>();
    const Json settings = settingsOf(command);
    if (settings.empty()) {
        const std::string network = command.contains("network") ? textMember(command, "network") : "";
        const std::string kind = command.contains("kind") ? textMember(command, "kind") : "";
        Json requests = Json::array();
        for (const AdCall& call : sim.calls())
            if ((network.empty() || call.network == network) && (kind.empty() || call.kind == kind))
                requests.push_back(call.toJson());
        return Json{{"ok", true}, {"requests", requests}};
    }
    const std::string network = textMember(command, "network");
    const std::string kind = textMember(command, "kind");
    try {
        sim.configure(network, kind, settings, consoleSettings);
        return Json{{"ok", true}, {"outcome", sim.outcome(network, kind).toJson()}};
    } catch (const AdSettingsError& e) {
        throw ConsoleError(e.what());
    }
}

const bool registered [[maybe_unused]] = (Console::addOp("ads", opAds), true);

}  // namespace
}  // namespace hp
