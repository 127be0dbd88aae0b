/*
 * Turns ad outcomes into JSON and applies JSON settings onto them. applyAdSettings() walks the
 * settings once and hands each value to a SettingReader, which returns it typed or throws an
 * AdSettingsError carrying the setting's path. toJson() goes the other way, and both directions
 * share one table of result names.
 */
#include "platform/ads/ad_outcome.h"

#include <algorithm>
#include <cmath>

namespace hp {
namespace {

// An AdResult without a row here cannot be set by name, and nameOf() reports it as "finished".
constexpr std::pair<std::string_view, AdResult> resultNames[] = {{"finished", AdResult::finished},
                                                                  {"failed", AdResult::failed}};

std::string_view nameOf(AdResult result) {
    for (const auto& [name, value] : resultNames)
        if (value == result) return name;
    return "finished";
}

// Holds only a reference to the path, so a reader must not outlive the string it was built with.
struct SettingReader {
    const std::string& where;

    [[noreturn]] void fail(const std::string& key, const std::string& what) const {
        throw AdSettingsError(where + "." + key + ": " + what);
    }
    bool boolean(const std::string& key, const Json& v) const {
        if (!v.is_boolean()) fail(key, "expected true or false, got " + jsonTypeName(v));
        return v.get<bool>();
    }
    float number(const std::string& key, const Json& v, float low, float high) const {
        if (!v.is_number()) fail(key, "expected a number, got " + jsonTypeName(v));
        const double d = v.get<double>();
        // The finite check is needed on its own, since NaN passes both comparisons. A fillRate of
        // 1.5 fails here, before the narrowing to float.
        if (!std::isfinite(d) || d < low || d > high)
            fail(key, "must lie between " + std::to_string(low) + " and " + std::to_string(high));
        return static_cast<float>(d);
    }
    int count(const std::string& key, const Json& v) const {
        // A value such as 2.0 is refused because JSON holds it as a float. The range check comes
        // before the conversion to int, so no value is cut short.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000)
            fail(key, "expected a whole number of frames from 0 to 1000000");
        return v.get<int>();
    }
    std::string text(const std::string& key, const Json& v) const {
        if (!v.is_string()) fail(key, "expected a text, got " + jsonTypeName(v));
        return v.get<std::string>();
    }
    AdResult result(const std::string& key, const Json& v) const {
        const std::string name = text(key, v);
        for (const auto& [known, value] : resultNames)
            if (known == name) return value;
        if (name == "skipped") fail(key, "a skip is the player's: skip the video on screen with the action \"skip\"");
        fail(key, "expected \"finished\" or \"failed\", got \"" + name + "\"");
    }
};

}  // namespace

Json AdOutcome::toJson() const {
    Json out{{"fill", fill},   {"error", error},          {"delay", jsonNumber(delay)}, {"delayFrames", delayFrames},
             {"ready", ready}, {"result", nameOf(result)}};
    // Left out when unset, so a reader can tell "no rate, fill decides" from a rate of 0.
    if (fillRate) out["fillRate"] = jsonNumber(*fillRate);
    return out;
}

void applyAdSettings(AdOutcome& outcome, const Json& settings, std::span<const std::string_view> allowed,
                     const std::string& where) {
    if (!settings.is_object()) throw AdSettingsError(where + ": expected an object, got " + jsonTypeName(settings));
    const SettingReader read{where};
    // All changes go to a copy, so a bad third setting does not leave the first two applied.
    AdOutcome next = outcome;
    for (const auto& [key, value] : settings.items()) {
        // A key added to an allowed list also needs a branch below; without one it would be
        // accepted and have no effect.
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) read.fail(key, "not a setting here");
        if (key == "fill")
            next.fill = read.boolean(key, value);
        else if (key == "fillRate")
            next.fillRate = read.number(key, value, 0.0f, 1.0f);
        else if (key == "error")
            next.error = read.text(key, value);
        else if (key == "delay")
            next.delay = read.number(key, value, 0.0f, 3600.0f);
        else if (key == "delayFrames")
            next.delayFrames = read.count(key, value);
        else if (key == "ready")
            next.ready = read.boolean(key, value);
        else if (key == "result")
            next.result = read.result(key, value);
    }
    outcome = std::move(next);
}

}  // namespace hp
