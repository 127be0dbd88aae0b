/*
 * Serves two placements, with initialisation held in an engine service and the rest taken from the
 * simulation's outcomes. show either delivers `failed` through the simulation or presents a video
 * whose ending is turned into a ShowResult; both paths end in the same `report`.
 */
#include "platform/ads/video_ads.h"

#include "platform/ads/ad_simulation.h"

namespace hp::videoads {
namespace {

struct VideoAdsState : Service {
    explicit VideoAdsState(Engine&) {}
    bool initialized = false;
};

VideoAdsState& state() { return Engine::current().service<VideoAdsState>(); }

std::string_view placementOrDefault(std::string_view placementId) {
    return placementId.empty() ? Advertisement::defaultPlacement : placementId;
}

// Outcomes are set per kind: the rewarded placement, and the default video.
const char* kindOf(std::string_view placement) {
    // Unknown placements also come out as "interstitial", so callers test isKnown before relying
    // on this.
    return placement == Advertisement::rewardedPlacement ? "rewarded" : "interstitial";
}

bool isKnown(std::string_view placement) {
    return placement == Advertisement::defaultPlacement || placement == Advertisement::rewardedPlacement;
}

ShowResult resultOf(AdEnding ending) {
    switch (ending) {
        case AdEnding::closed:
            return ShowResult::finished;
        case AdEnding::skipped:
            return ShowResult::skipped;
        case AdEnding::destroyed:
            // Leaves the switch for the return below: a video taken away counts as failed.
            break;
    }
    return ShowResult::failed;
}

}  // namespace

bool Advertisement::isSupported() { return true; }

bool Advertisement::isInitialized() { return state().initialized; }

void Advertisement::initialize(const std::string& gameId) {
    AdSimulation::current().record(AdCall{"video", "", "initialize", gameId});
    state().initialized = true;
}

bool Advertisement::isReady(std::string_view placementId) {
    const std::string_view placement = placementOrDefault(placementId);
    // isKnown has to precede the outcome: "bonus" would otherwise take the readiness of the
    // default video.
    return isSupported() && isInitialized() && isKnown(placement) &&
           AdSimulation::current().outcome("video", kindOf(placement)).ready;
}

void Advertisement::show(std::string_view placementId, ShowOptions options) {
    const std::string_view placement = placementOrDefault(placementId);
    AdSimulation& sim = AdSimulation::current();
    // Recorded before the readiness check, so refused shows appear too, an unknown placement with
    // an empty kind.
    sim.record(AdCall{"video", isKnown(placement) ? kindOf(placement) : "", "show", std::string(placement)});
    auto report = [callback = std::move(options.resultCallback)](ShowResult result) {
        // ShowOptions may come without a callback, and calling an empty std::function would throw.
        if (callback) callback(result);
    };
    if (!isReady(placement) || sim.outcome("video", kindOf(placement)).result == AdResult::failed)
        return sim.deliver({}, [report] { report(ShowResult::failed); });
    // Both placements are videos the player may skip.
    sim.present(FullScreenAd{"video", kindOf(placement), std::string(placement), {}, true,
                             [report](AdEnding ending) { report(resultOf(ending)); }, nullptr});
}

}  // namespace hp::videoads
