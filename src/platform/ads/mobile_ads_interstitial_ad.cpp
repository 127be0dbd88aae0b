/*
 * Presents a loaded interstitial once and turns its close and clicks into events; onAdOpening is
 * raised separately after the ad is presented.
 */
#include "platform/ads/mobile_ads_interstitial_ad.h"

#include "platform/ads/ad_simulation.h"

namespace hp::mobileads {

InterstitialAd::InterstitialAd(std::string adUnitId) : Ad(std::move(adUnitId), "interstitial") {}

Json InterstitialAd::describe() const {
    Json out = Ad::describe();
    out["shown"] = shown_;
    return out;
}

void InterstitialAd::show() {
    record("show");
    if (!isLoaded()) return;
    // Nothing sets shown_ back, so even after another loadAd this object cannot be shown; a new
    // showing needs a new object.
    shown_ = true;
    AdSimulation& sim = AdSimulation::current();
    // The SDK has no event for an ad the system took away.
    sim.present(FullScreenAd{"admob", "interstitial", adUnitId(), Ref<Object>(this), false,
                             [closed = raiser(onAdClosed)](AdEnding ending) {
                                 if (ending == AdEnding::closed) closed();
                             },
                             raiser(onAdLeavingApplication)});
    raise(onAdOpening);
}

}  // namespace hp::mobileads
