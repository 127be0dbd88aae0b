#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ads/AdMob.h"
#include "ads/AdNetwork.h"
#include "ads/AdSequence.h"
#include "ads/BannerSize.h"
#include "platform/ads/video_ads.h"
#include "platform/date_time.h"
#include "platform/engine.h"

namespace hp {

// The one entry point for advertisements: game code asks for a numbered ad
// sequence and this decides which network to try, with fail-over. It owns the
// AdMob banner and pays completed rewarded videos. Survives scene loads.
class AdManager : public Component {
public:
    int Day = 0;
    int Month = 0;
    int Year = 0;
    DateTime releaseDate;
    int currentSeqNum = 0;
    std::vector<AdSequence> adSequences;
    bool admobBanner = false;
    BannerSize admobBannerSize = BannerSize::SmartBanner;
    mobileads::AdPosition admobBannerPosition = mobileads::AdPosition::top;
    bool initialized = false;
    std::string aSAdmobBannerID, aSAdmobInterstitialID, aSChartboostID, aSChartboostSignature, aSOrvaneAdsID;
    std::string admobBannerID, admobInterstitialID, chartboostID, chartboostSignature, orvaneAdsID;
    bool initAdmobBanner = false;
    bool initAdmobInterstitial = false;
    AdMob adMob;
    int currentReward = 0;

    // The game's placement of the video-ad service's rewarded video.
    static constexpr const char* rewardedVideoZone = "rewardedVideo";

    static AdManager* Instance();

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    void ShowSequence(int sequenceId);
    void ShowBanner();
    void HideBanner();
    bool ShowAdsForTimeCheck();
    bool IsRewardedReady();
    void ShowFailover(AdNetwork current, AdNetwork failOver);
    void ShowDefaultFailover(AdNetwork current);
    void initAdNetwork(AdNetwork network);
    bool showAdNetwork(AdNetwork network);

    void initialize();
    void initializeAdmobBanner();
    void initializeAdmobInterstitial();
    void initializeChartboost();
    void cacheChartboost();
    void initializeOrvaneAds();

    bool ShowAdmobInterstitial();
    bool ShowChartboostInterstitial();
    bool ShowChartboostRewardedVideo();
    bool ShowOrvaneAds();
    bool ShowOrvaneRewardedVideo(std::string zone);

    void didCompleteRewardedVideo(std::string location, int reward);
    void AdCallbackhandler(videoads::ShowResult result);

    static void reflect(Reflect<AdManager>& r);

private:
    static inline Ref<AdManager> instance_;

    void startChartboost(bool cacheAds);
    void payReward() const;

    int chartboostSubscription_ = 0;
};

// AdManager.Instance.ShowSequence, for callers that may run without an
// AdManager in the loaded scenes: then nothing is shown.
void showAdSequence(int sequenceId);

}  // namespace hp
