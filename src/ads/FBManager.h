#pragma once
#include <memory>
#include <string>

#include "platform/ads/audience_ad_view.h"
#include "platform/ads/audience_interstitial_ad.h"
#include "platform/ads/audience_rewarded_video_ad.h"
#include "platform/date_time.h"
#include "platform/engine.h"

namespace hp {

// The Audience Network manager: keeps an interstitial and, when enabled, a
// rewarded video loaded, retrying once a second of game time; shows a banner
// on request; hands a show with nothing loaded to the ad sequences.
class FBManager : public Component {
public:
    std::string BannerID;
    std::string InitID;
    std::string NativeID;
    std::string NativeBannerID;
    std::unique_ptr<audience::AdView> adView;
    std::shared_ptr<audience::InterstitialAd> interstitialAd;
    bool isLoaded = false;
    bool didClose = false;
    float totalTime = 1;
    int ad = 1;
    bool isRewardedUsed = false;
    std::string RewardedID;
    std::shared_ptr<audience::RewardedVideoAd> rewardedVideoAd;
    bool isLoadedRewarded = false;
    bool didCloseRewarded = false;
    int Day = 0;
    int Month = 0;
    int Year = 0;
    DateTime releaseDate;

    static FBManager* Instance();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void ShowInterstitial();
    void ShowRewardedVideo();
    void ShowBanner(audience::AdPosition position);
    void HideBanner();
    void LoadInterstitial();
    void LoadRewardedVideo();
    bool ShowAdsForTimeCheck();

    static void reflect(Reflect<FBManager>& r);

private:
    static inline Ref<FBManager> _instance;

    void disposeBanner();
};

}  // namespace hp
