/*
 * Serves the "ads" console command, translating its JSON into calls on AdSimulation and the state
 * back into JSON. The keys present choose the path in opAds(): a press on an ad, a look at the
 * screen alone, a change of settings, or a query of the recorded calls. Errors from the simulation
 * are rethrown as ConsoleError with their message kept.
 */
#include <cmath>
#include <string>

#include "platform/ads/ad_simulation.h"
#include "platform/console.h"

namespace hp {
namespace {

// Narrower than what a scene's section may set: fillRate and delayFrames are refused from the
// console.
constexpr std::string_view consoleSettings[] = {"fill", "error", "delay", "ready", "result"};

std::string textMember(const Json& command, const char* key) {
    const Json& value = Console::member(command, key);
    if (!value.is_string()) throw ConsoleError(std::string("\"") + key + "\" must be a text");
    return value.get<std::string>();
}

Json settingsOf(const Json& command) {
    // Each remaining key counts as a setting, so a misspelled one is refused by name instead of
    // being ignored: "dely" for admob banners fails with "ads.admob.banner.dely: not a setting
    // here".
    Json settings = Json::object();
    for (const auto& [key, value] : command.items())
        if (key != "op" && key != "network" && key != "kind") settings[key] = value;
    return settings;
}

Json showingOf(const AdSimulation& sim) {
    const FullScreenAd* ad = sim.showing();
    // A null value, so replies carry "showing" even with no ad on the screen.
    if (!ad) return Json();
    Json actions = Json::array();
    for (AdAction action : sim.actions()) actions.push_back(FieldCodec<AdAction>::toJson(action));
    return Json{{"network", ad->network},
                {"kind", ad->kind},
                {"unit", ad->unit},
                {"seconds", std::round(sim.secondsShown() * 1000) / 1000},
                {"length", AdSimulation::playLength(*ad)},
                {"actions", actions}};
}

Json bannersOf(AdSimulation& sim) {
    // A banner's position in this array is the index that "banner" takes in a click, as long as
    // the visible banners stay the same.
    Json out = Json::array();
    for (const BannerSlot& slot : sim.visibleBanners())
        out.push_back(Json{{"network", slot.network},
                           {"unit", slot.unit},
                           {"width", slot.width},
                           {"height", slot.height},
                           {"anchor", slot.anchor},
                           {"y", jsonNumber(slot.y)}});
    return out;
}

// The record of calls, narrowed to the network and kind when given, and what is on the screen.
Json query(AdSimulation& sim, const Json& command) {
    // The filters are not checked against the known networks and kinds, so an unknown name yields
    // an empty list, not an error.
    const std::string network = command.contains("network") ? textMember(command, "network") : "";
    const std::string kind = command.contains("kind") ? textMember(command, "kind") : "";
    Json requests = Json::array();
    for (const AdCall& call : sim.calls())
        if ((network.empty() || call.network == network) && (kind.empty() || call.kind == kind))
            requests.push_back(call.toJson());
    return Json{{"ok", true}, {"requests", requests}, {"showing", showingOf(sim)}, {"banners", bannersOf(sim)}};
}

// What a player's press does: on the ad on screen, or with `banner` on a visible banner.
Json act(AdSimulation& sim, const Json& command) {
    // Stray keys are refused, network and kind among them, since a press goes to whatever is on
    // the screen.
    for (const auto& [key, value] : command.items())
        if (key != "op" && key != "action" && key != "banner")
            throw ConsoleError("\"" + key + "\" does not go with \"action\"");
    AdAction action{};
    try {
        FieldCodec<AdAction>::fromJson(action, Console::member(command, "action"), ReadContext{});
    } catch (const ReflectError&) {
        throw ConsoleError("\"action\" must be \"close\", \"skip\", \"click\" or \"destroy\"");
    }
    try {
        if (command.contains("banner")) {
            const Json& index = command["banner"];
            if (action != AdAction::click) throw ConsoleError("a banner can only be clicked");
            // Checked as a signed number first, because -1 turned into a size would become a huge
            // index.
            if (!index.is_number_integer() || index.get<long long>() < 0)
                throw ConsoleError("\"banner\" must be an index from 0");
            sim.clickBanner(index.get<std::size_t>());
        } else {
            sim.act(action);
        }
    } catch (const AdActionError& e) {
        throw ConsoleError(e.what());
    }
    // Read after the press: a closed ad is already gone from here, or the next one shows, while
    // its SDK hears of the close at the next pump.
    return Json{{"ok", true}, {"showing", showingOf(sim)}};
}

// Only what is on the screen: a waiting player looks at that alone, not the whole record.
Json showingOnly(AdSimulation& sim, const Json& command) {
    // The command is const, so this lookup needs the key to exist; opAds() checks that before it
    // calls.
    const Json& fields = command["fields"];
    if (fields != Json::array({"showing"})) throw ConsoleError("\"fields\" can only be [\"showing\"]");
    return Json{{"ok", true}, {"showing", showingOf(sim)}};
}

// With settings: the outcomes of one network and kind from now on. With an
// action: a press on an ad. With neither: the query.
Json opAds(Console& console, const Json& command) {
    AdSimulation& sim = console.engine().service<AdSimulation>();
    // The tests for "action" and "fields" must come before settingsOf(), which would otherwise
    // take both as settings.
    if (command.contains("action")) return act(sim, command);
    if (command.contains("fields")) return showingOnly(sim, command);
    const Json settings = settingsOf(command);
    // Network and kind do not count as settings, so a command with only those is a narrowed query.
    if (settings.empty()) return query(sim, command);
    const std::string network = textMember(command, "network");
    const std::string kind = textMember(command, "kind");
    try {
        sim.configure(network, kind, settings, consoleSettings);
        // Replies with the merged outcome, so it also shows settings that came from the scene or
        // earlier commands.
        return Json{{"ok", true}, {"outcome", sim.outcome(network, kind).toJson()}};
    } catch (const AdSettingsError& e) {
        throw ConsoleError(e.what());
    }
}

// The comma expression adds the op while this file's statics are initialized; the constant exists
// only to make that happen.
const bool registered [[maybe_unused]] = (Console::addOp("ads", opAds), true);

}  // namespace
}  // namespace hp
