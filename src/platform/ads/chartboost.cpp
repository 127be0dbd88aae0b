/*
 * Tracks cached ads per kind and location in an engine service, with the public methods passing
 * their kind to shared helpers. A cache call puts its pair into `caching`, the delivered load
 * moves it on to `cached` if it filled, and show takes it out. Nothing is cached or shown before
 * createWithAppId has set `initialized`.
 */
#include "platform/ads/chartboost.h"

#include <set>
#include <utility>

#include "platform/ads/ad_simulation.h"

namespace hp::chartboost {
namespace {

struct ChartboostState : Service {
    explicit ChartboostState(Engine&) {}
    bool initialized = false;
    std::set<std::pair<std::string, std::string>> cached, caching;  // (kind, location)
    Chartboost::RewardedVideoCompleted completed;
};

ChartboostState& state() { return Engine::current().service<ChartboostState>(); }

void record(const std::string& kind, std::string op, std::string_view unit) {
    AdSimulation::current().record(AdCall{"chartboost", kind, std::move(op), std::string(unit)});
}

void cache(const std::string& kind, std::string_view location) {
    record(kind, "cache", location);
    ChartboostState& s = state();
    const std::pair<std::string, std::string> key{kind, std::string(location)};
    // The call is recorded even when refused here. A pair already cached or on its way starts no
    // second load.
    if (!s.initialized || s.cached.count(key) || s.caching.count(key)) return;
    s.caching.insert(key);
    AdSimulation& sim = AdSimulation::current();
    const AdOutcome outcome = sim.outcome("chartboost", kind);
    sim.deliverAfterLoad(outcome, {}, [&s, key, fill = sim.fills(outcome)] {
        // Done with or without a fill; a pair left in `caching` would block each later cache call
        // for it.
        s.caching.erase(key);
        if (fill) s.cached.insert(key);
    });
}

bool has(const std::string& kind, std::string_view location) {
    const ChartboostState& s = state();
    return s.initialized && s.cached.count({kind, std::string(location)}) != 0;
}

void show(const std::string& kind, std::string_view location) {
    record(kind, "show", location);
    if (!has(kind, location)) return;
    ChartboostState& s = state();
    // The ad is used up before the outcome is read, so a failed show also needs a new cache call.
    s.cached.erase({kind, std::string(location)});
    AdSimulation& sim = AdSimulation::current();
    if (sim.outcome("chartboost", kind).result == AdResult::failed) return;
    const bool rewarded = kind == "rewarded";
    // Only a rewarded video can be skipped and reports its ending; an interstitial leaves both
    // handlers null.
    FullScreenAd ad{"chartboost", kind, std::string(location), {}, rewarded, nullptr, nullptr};
    if (rewarded)
        ad.ended = [&s, where = std::string(location)](AdEnding ending) {
            // Closing a video at "Default" invokes the event with "Default" and 1; other endings
            // grant nothing.
            if (ending == AdEnding::closed) s.completed.invoke(where, Chartboost::dashboardReward);
        };
    sim.present(std::move(ad));
}

}  // namespace

bool Chartboost::isInitialized() { return state().initialized; }

void Chartboost::createWithAppId(const std::string& appId, const std::string&) {
    // The signature is a secret of the app: it stays out of the record.
    AdSimulation::current().record(AdCall{"chartboost", "", "initialize", appId});
    state().initialized = true;
}

void Chartboost::cacheInterstitial(std::string_view location) { cache("interstitial", location); }
bool Chartboost::hasInterstitial(std::string_view location) { return has("interstitial", location); }
void Chartboost::showInterstitial(std::string_view location) { show("interstitial", location); }

void Chartboost::cacheRewardedVideo(std::string_view location) { cache("rewarded", location); }
bool Chartboost::hasRewardedVideo(std::string_view location) { return has("rewarded", location); }
void Chartboost::showRewardedVideo(std::string_view location) { show("rewarded", location); }

Chartboost::RewardedVideoCompleted& Chartboost::didCompleteRewardedVideo() { return state().completed; }

}  // namespace hp::chartboost
