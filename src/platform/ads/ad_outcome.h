#pragma once
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/reflect.h"

namespace hp {

// Whether a shown video plays. When it plays, how the player ends it (closed
// at its end, or skipped) decides what its SDK reports. A failed one: the
// video-ad service shows nothing and reports the failure, Chartboost shows
// nothing, and the Audience Network server refuses the reward of a video
// watched to its end.
enum class AdResult { finished, failed };

// What a simulated network answers for one kind of ad.
struct AdOutcome {
    bool fill = true;
    std::optional<float> fillRate;  // chance of a fill per load, drawn from the seeded generator
    std::string error = "No fill";
    float delay = 0;      // seconds of real time from a load to its answer
    int delayFrames = 0;  // and whole frames
    bool ready = true;    // for services without a load call: a placement is ready to show
    AdResult result = AdResult::finished;

    Json toJson() const;
};

// Settings that cannot be applied; the message names the setting.
struct AdSettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view allAdSettings[] = {"fill",        "fillRate", "error", "delay",
                                                     "delayFrames", "ready",    "result"};

// Applies `settings` (an object of the keys above, limited to `allowed`) onto
// `outcome`. Throws AdSettingsError naming `where` and the key; on a throw
// `outcome` is unchanged.
void applyAdSettings(AdOutcome& outcome, const Json& settings, std::span<const std::string_view> allowed,
                     const std::string& where);

}  // namespace hp
