/*
 * Decides what the simulated ad SDKs answer and carries their callbacks back to the game. Outcomes
 * are merged from defaults, the active scene's section and the console's settings. Callbacks are
 * queued as deliveries, which pump() runs between frames once they are due. Full-screen ads wait
 * in a queue whose front is the one on screen; ending or clicking it queues the SDK's callback for
 * the pump rather than calling it in place.
 */
#include "platform/ads/ad_simulation.h"

#include <algorithm>
#include <cstdio>

#include "platform/log.h"
#include "platform/random.h"

namespace hp {
namespace {

// build() makes one table entry per pair listed here, and a pair without an entry is refused with
// an error by lookups and settings alike.
constexpr std::pair<std::string_view, std::string_view> knownKinds[] = {
    {"admob", "banner"},    {"admob", "interstitial"},    {"chartboost", "interstitial"}, {"chartboost", "rewarded"},
    {"audience", "banner"}, {"audience", "interstitial"}, {"audience", "rewarded"},       {"video", "interstitial"},
    {"video", "rewarded"},  {"startapp", "interstitial"}};

// Tells a guard that was never set from one whose object has gone. Only the second may drop a
// callback.
bool isGuarded(const Ref<Object>& guard) { return guard.handle().generation != 0; }

std::string tenths(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

}  // namespace

Json AdCall::toJson() const {
    // The extras go in first, so the fixed keys below win over an extra of the same name.
    Json out = detail;
    out["network"] = network;
    out["kind"] = kind;
    out["op"] = op;
    if (!unit.empty()) out["unit"] = unit;
    return out;
}

AdSimulation::AdSimulation(Engine& engine) : engine_(engine), outcomes_(build(Json::object(), Json::object())) {
    engine.betweenFrames.push_back([this] { pump(); });
}

AdSimulation& AdSimulation::current() { return Engine::current().service<AdSimulation>(); }

// Starts from defaults each time, so nothing lingers from a replaced scene layer. The console
// layer is applied last and wins per setting: a scene's {"delay": 2, "fill": false} under a
// console's {"delay": 0.5} gives delay 0.5 and fill false. A throw leaves the caller's present
// table alone.
AdSimulation::OutcomeTable AdSimulation::build(const Json& sceneLayer, const Json& consoleLayer) {
    OutcomeTable table;
    for (const auto& [network, kind] : knownKinds) table[{std::string(network), std::string(kind)}] = AdOutcome{};
    for (const Json* layer : {&sceneLayer, &consoleLayer}) {
        if (!layer->is_object()) throw AdSettingsError("ads: expected an object of networks");
        for (const auto& [network, kinds] : layer->items()) {
            if (!kinds.is_object()) throw AdSettingsError("ads." + network + ": expected an object of ad kinds");
            for (const auto& [kind, settings] : kinds.items()) {
                auto it = table.find({network, kind});
                if (it == table.end())
                    throw AdSettingsError("ads." + network + "." + kind + ": no such network and kind");
                applyAdSettings(it->second, settings, allAdSettings, "ads." + network + "." + kind);
            }
        }
    }
    return table;
}

// A scene brings its "ads" section when it becomes active; a scene without
// one keeps what the last one set. A bad section is reported once and ignored.
void AdSimulation::followActiveScene() {
    const Json& section = engine_.scenes().active().section("ads");
    if (section.is_null() || section == seenSection_) return;
    // Remembered before the attempt, so a bad section is not built and logged again at each
    // lookup.
    seenSection_ = section;
    try {
        // Built before sceneLayer_ is replaced: when this throws, the table and the layer both
        // stay as they were and still match.
        outcomes_ = build(section, consoleLayer_);
        sceneLayer_ = section;
    } catch (const AdSettingsError& e) {
        Debug::log(std::string("Ad simulation: the scene's \"ads\" section is ignored: ") + e.what());
    }
}

AdOutcome AdSimulation::outcome(const std::string& network, const std::string& kind) {
    followActiveScene();
    auto it = outcomes_.find({network, kind});
    if (it == outcomes_.end()) throw AdSettingsError("ads." + network + "." + kind + ": no such network and kind");
    return it->second;
}

void AdSimulation::configure(const std::string& network, const std::string& kind, const Json& settings,
                             std::span<const std::string_view> allowed) {
    // Takes in a new scene's section first, so the rebuild below uses the current scene layer.
    followActiveScene();
    const std::string where = "ads." + network + "." + kind;
    // The probe is thrown away. It checks the settings against `allowed`, which build() does not
    // do, as it accepts the full list.
    AdOutcome probe;
    applyAdSettings(probe, settings, allowed, where);
    Json layer = consoleLayer_;
    if (!layer.contains(network)) layer[network] = Json::object();
    if (!layer[network].contains(kind)) layer[network][kind] = Json::object();
    // Merges key by key, so settings from earlier calls stay unless they are named again.
    layer[network][kind].update(settings);
    outcomes_ = build(sceneLayer_, layer);
    consoleLayer_ = std::move(layer);
}

bool AdSimulation::fills(const AdOutcome& outcome) {
    if (!outcome.fillRate) return outcome.fill;
    // Rates at or beyond the ends are answered without a draw, so they do not advance the seeded
    // generator.
    if (*outcome.fillRate >= 1.0f) return true;
    if (*outcome.fillRate <= 0.0f) return false;
    return Random::value() < *outcome.fillRate;
}

void AdSimulation::record(AdCall call) {
    calls_.push_back(std::move(call));
    if (calls_.size() > recordCapacity) calls_.pop_front();
}

void AdSimulation::schedule(std::int64_t frames, double seconds, Ref<Object> guard, std::function<void()> callback) {
    const Clock& clock = engine_.clock();
    // Read before the guard is moved into the delivery.
    const bool guarded = isGuarded(guard);
    // Both limits must pass, so the later one decides. With delayFrames 2 and delay 0.5, a load at
    // frame 100 and time 10.0 is due from frame 102 and time 10.5.
    pending_.push_back(Delivery{clock.frameCount + frames, clock.unscaledTime + seconds, std::move(guard), guarded,
                                std::move(callback)});
}

void AdSimulation::deliverAfterLoad(const AdOutcome& timing, Ref<Object> guard, std::function<void()> callback) {
    schedule(timing.delayFrames, timing.delay, std::move(guard), std::move(callback));
}

void AdSimulation::deliver(Ref<Object> guard, std::function<void()> callback) {
    schedule(0, 0, std::move(guard), std::move(callback));
}

void AdSimulation::pump() {
    const Clock& clock = engine_.clock();
    // The queue is taken out first, because a callback may schedule more deliveries. Those land in
    // pending_ without disturbing this loop, and run at the next pump at the earliest, even with
    // no delay.
    std::vector<Delivery> waiting = std::move(pending_);
    pending_.clear();
    std::vector<Delivery> kept;
    for (Delivery& d : waiting) {
        // The small tolerance keeps rounding in the summed times from holding a delivery back one
        // more pump.
        if (d.dueFrame > clock.frameCount || d.dueTime > clock.unscaledTime + 1e-9) {
            kept.push_back(std::move(d));
            continue;
        }
        if (d.guarded && !d.guard) continue;
        d.callback();
    }
    // Deliveries still waiting go ahead of the ones just added, so the order of scheduling is
    // kept.
    for (Delivery& d : pending_) kept.push_back(std::move(d));
    pending_ = std::move(kept);
    pruneBanners();
}

void AdSimulation::present(FullScreenAd ad) {
    // Only an ad that goes straight to the front starts its time here; for a queued one end() does
    // it.
    if (shown_.empty()) frontSince_ = engine_.clock().unscaledTime;
    shown_.push_back(std::move(ad));
}

double AdSimulation::secondsShown() const { return shown_.empty() ? 0 : engine_.clock().unscaledTime - frontSince_; }

double AdSimulation::playLength(const FullScreenAd& ad) { return ad.skippable ? videoSeconds : interstitialSeconds; }

std::vector<AdAction> AdSimulation::actions() const {
    const FullScreenAd* ad = showing();
    if (!ad) return {};
    // Close and skip exclude each other. A video at 4.9 s offers skip, click and destroy; at 5.0 s
    // it offers close, click and destroy. An interstitial at 2 s offers just click and destroy.
    const bool played = secondsShown() + 1e-9 >= playLength(*ad);
    std::vector<AdAction> out;
    if (played) out.push_back(AdAction::close);
    if (!played && ad->skippable) out.push_back(AdAction::skip);
    out.push_back(AdAction::click);
    out.push_back(AdAction::destroy);
    return out;
}

void AdSimulation::act(AdAction action) {
    const FullScreenAd* ad = showing();
    if (!ad) throw AdActionError("no ad is on the screen");
    const std::vector<AdAction> offered = actions();
    if (std::find(offered.begin(), offered.end(), action) == offered.end()) {
        if (action == AdAction::skip && !ad->skippable) throw AdActionError("this ad cannot be skipped");
        if (action == AdAction::skip) throw AdActionError("the video has played to its end: close it");
        // Click and destroy are offered whenever an ad shows, so what is left here is a close that
        // came too early.
        throw AdActionError(std::string(ad->skippable ? "the video" : "the ad") + " can be closed after " +
                            tenths(playLength(*ad)) + " s, it has shown " + tenths(secondsShown()) + " s" +
                            (ad->skippable ? ": skip it or wait" : ""));
    }
    switch (action) {
        case AdAction::close:
            return end(AdEnding::closed);
        case AdAction::skip:
            return end(AdEnding::skipped);
        case AdAction::destroy:
            return end(AdEnding::destroyed);
        case AdAction::click:
            // A click leaves the ad on the screen, so it can be clicked again and must still be
            // ended.
            if (ad->clicked) deliver(ad->owner, ad->clicked);
            return;
    }
}

void AdSimulation::end(AdEnding ending) {
    FullScreenAd ad = std::move(shown_.front());
    shown_.pop_front();
    // The next ad in the queue comes to the front now, so its time starts from zero.
    frontSince_ = engine_.clock().unscaledTime;
    if (ad.ended) deliver(ad.owner, [ended = std::move(ad.ended), ending] { ended(ending); });
}

void AdSimulation::addBanner(Ref<Object> banner, BannerReader read, std::function<void()> clicked) {
    banners_.push_back(Banner{std::move(banner), std::move(read), std::move(clicked)});
}

void AdSimulation::pruneBanners() {
    // Drops only banners whose object has gone. A hidden one stays listed and is passed over
    // through its reader.
    std::erase_if(banners_, [](const Banner& b) { return !b.banner; });
}

std::vector<BannerSlot> AdSimulation::visibleBanners() {
    pruneBanners();
    std::vector<BannerSlot> out;
    if (showing()) return out;
    for (const Banner& b : banners_)
        if (std::optional<BannerSlot> slot = b.read()) out.push_back(std::move(*slot));
    return out;
}

void AdSimulation::clickBanner(std::size_t visibleIndex) {
    pruneBanners();
    std::size_t seen = 0;
    if (!showing())
        for (const Banner& b : banners_) {
            if (!b.read()) continue;
            // Counts only visible banners, in the order visibleBanners() lists them, so indexes
            // from there fit here. With the first of three hidden, index 1 is the third.
            if (seen++ == visibleIndex) return deliver(b.banner, b.clicked);
        }
    throw AdActionError("no banner " + std::to_string(visibleIndex) + " on the screen; " + std::to_string(seen) +
                        " visible");
}

}  // namespace hp
