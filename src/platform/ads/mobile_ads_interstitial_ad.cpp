#include "platform/ads/mobile_ads_interstitial_ad.h"

#include "platform/ads/ad_simulation.h"

namespace hp::mobileads {

InterstitialAd::InterstitialAd(std::string adUnitId) : Ad(std::move(adUnitId), "interstitial") {}

void InterstitialAd::show() {
    record("show");
    if (!isLoaded()) return;
    shown_ = true;
    AdSimulation& sim = AdSimulation::current();
    sim.present(FullScreenAd{"admob", "interstitial", adUnitId(), Ref<Object>(this), raiser(onAdClosed),
                             raiser(onAdLeavingApplication), nullptr});
    raise(onAdOpening);
}

}  // namespace hp::mobileads
