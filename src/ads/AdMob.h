#pragma once
#include <memory>
#include <string>

#include "platform/ads/mobile_ads_banner_view.h"
#include "platform/ads/mobile_ads_interstitial_ad.h"
#include "platform/reflect.h"

namespace hp {

// The game's rules around the AdMob SDK: one banner, one interstitial that is
// reloaded after every close and, up to a limit, after failed loads. Its
// handlers are called by the SDK outside the frame ticks and touch only this
// wrapper's own fields.
class AdMob {
public:
    AdMob() = default;
    AdMob(const AdMob&) = delete;
    AdMob& operator=(const AdMob&) = delete;

    std::unique_ptr<mobileads::BannerView> bannerView;
    std::unique_ptr<mobileads::InterstitialAd> interstitial;
    bool interstitialShowed = false;
    bool interstitialStopped = false;
    int interstitialFailedCounter = 0;
    std::string interstitialID;

    void RequestBanner(const std::string& adID, mobileads::AdSize size, mobileads::AdPosition position);
    void RequestInterstitial(const std::string& adID);
    bool ShowInterstitial();
    void ReinitializeIterstitial();
    mobileads::AdRequest createAdRequest() const;

    void HandleAdLoaded(const Ref<Object>& sender, const mobileads::EventArgs& args);
    void HandleAdFailedToLoad(const Ref<Object>& sender, const mobileads::AdFailedToLoadEventArgs& args);
    void HandleAdOpened(const Ref<Object>& sender, const mobileads::EventArgs& args);
    void HandleAdClosing(const Ref<Object>& sender, const mobileads::EventArgs& args);
    void HandleAdClosed(const Ref<Object>& sender, const mobileads::EventArgs& args);
    void HandleAdLeftApplication(const Ref<Object>& sender, const mobileads::EventArgs& args);

    void HandleInterstitialLoaded(const Ref<Object>& sender, const mobileads::EventArgs& args);
    void HandleInterstitialFailedToLoad(const Ref<Object>& sender, const mobileads::AdFailedToLoadEventArgs& args);
    void HandleInterstitialOpened(const Ref<Object>& sender, const mobileads::EventArgs& args);
    void HandleInterstitialClosing(const Ref<Object>& sender, const mobileads::EventArgs& args);
    void HandleInterstitialClosed(const Ref<Object>& sender, const mobileads::EventArgs& args);
    void HandleInterstitialLeftApplication(const Ref<Object>& sender, const mobileads::EventArgs& args);

    // Failed loads that are retried; the next failure stops interstitials for the run.
    static constexpr int retriedFailures = 20;

    static void reflect(Record<AdMob>& r);
};

}  // namespace hp
