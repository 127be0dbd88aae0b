#pragma once
#include <memory>
#include <string>

#include "platform/ads/audience_ad_view.h"
#include "platform/ads/audience_interstitial_ad.h"
#include "platform/ads/audience_rewarded_video_ad.h"
#include "platform/engine.h"

namespace hp {

// The simpler Audience Network manager that the ad test screen reaches: it
// loads a banner (when configured), an interstitial and a rewarded video at
// creation and on every access, and never retries on its own.
class FacebookADS : public Component {
public:
    std::unique_ptr<audience::AdView> adView;
    audience::AdPosition currentAdViewPosition = audience::AdPosition::custom;
    std::string currentScreenOrientation;
    std::shared_ptr<audience::InterstitialAd> interstitialAd;
    bool isLoaded = false;
    bool didClose = false;
    bool didCloserewarded = false;
    std::shared_ptr<audience::RewardedVideoAd> rewardedVideoAd;
    bool isLoadedrewarded = false;
    std::string FacebookBannerId;
    std::string FacebookInterstitialId;
    bool FacebookBannerShow = false;
    audience::AdPosition _FacebookBannerPosition = audience::AdPosition::top;

    static FacebookADS* Instance();

    void awake() override;

    void initialize();
    void LoadBanner(audience::AdPosition position);
    void LoadInterstitial();
    void ShowInterstitial();
    void LoadRewardedVideo();
    void ShowRewardedVideo();
    void OnDestroybanner();

    void Facebook_Interstitial_Ads_Show();
    void Facebook_Show_Ads_Rewarded();
    void Facebook_Banner_Ads_Load();
    void Facebook_distroy_Ads_Banner();
    void Facebook_Interstitial_Ads_Initialize();
    void Facebook_Rewarded_Ads_Initialize();

    static void reflect(Reflect<FacebookADS>& r);

private:
    static inline Ref<FacebookADS> _instance;
    bool isRewardedUsed = false;  // nothing sets it, so the rewarded video is never shown

    void disposeBanner();
};

}  // namespace hp
