/*
 * Keeps Audience Network ads loaded and shows them on request. The first loads start in awake, the
 * shared callbacks raise or clear the loaded flags, and update loads again while a flag is down.
 * Showing an ad lowers its flag, which is what makes the timer fetch the next one. The banner
 * stands outside this cycle: it is built anew for each request and shown by its own load callback.
 */
#include "ads/FBManager.h"

#include "ads/AdManager.h"
#include "ads/AudienceCallbacks.h"
#include "ads/ReleaseDate.h"
#include "platform/date_time_codec.h"
#include "platform/log.h"

namespace hp {

HP_COMPONENT(FBManager);

// The strings are separate from the C++ identifiers, so renaming a member in code does not change
// the name it is registered under.
void FBManager::reflect(Reflect<FBManager>& r) {
    r.field("BannerID", &FBManager::BannerID)
        .field("InitID", &FBManager::InitID)
        .field("NativeID", &FBManager::NativeID)
        .field("NativeBannerID", &FBManager::NativeBannerID)
        .field("adView", &FBManager::adView)
        .field("interstitialAd", &FBManager::interstitialAd)
        .field("isLoaded", &FBManager::isLoaded)
        .field("didClose", &FBManager::didClose)
        .field("totalTime", &FBManager::totalTime)
        .field("ad", &FBManager::ad)
        .field("isRewardedUsed", &FBManager::isRewardedUsed)
        .field("RewardedID", &FBManager::RewardedID)
        .field("rewardedVideoAd", &FBManager::rewardedVideoAd)
        .field("isLoadedRewarded", &FBManager::isLoadedRewarded)
        .field("didCloseRewarded", &FBManager::didCloseRewarded)
        .field("Day", &FBManager::Day)
        .field("Month", &FBManager::Month)
        .field("Year", &FBManager::Year)
        .field("releaseDate", &FBManager::releaseDate)
        .staticField("_instance", &FBManager::_instance)
        .staticMethod("Instance", &FBManager::Instance)
        .method("ShowInterstitial", &FBManager::ShowInterstitial)
        .method("ShowRewardedVideo", &FBManager::ShowRewardedVideo)
        .method("ShowBanner", &FBManager::ShowBanner)
        .method("HideBanner", &FBManager::HideBanner)
        .method("LoadInterstitial", &FBManager::LoadInterstitial)
        .method("LoadRewardedVideo", &FBManager::LoadRewardedVideo)
        .method("ShowAdsForTimeCheck", &FBManager::ShowAdsForTimeCheck);
}

// Searches the loaded scenes when no manager has registered yet, for instance before its awake has
// run. Returns null when none is found.
FBManager* FBManager::Instance() {
    if (!_instance) {
        if (FBManager* found = findObjectOfType<FBManager>()) {
            _instance = found;
            dontDestroyOnLoad(found->gameObject());
        }
    }
    return _instance.get();
}

void FBManager::awake() {
    totalTime = 1;
    ad = 1;
    // A later manager is kept and goes on working beside the first.
    if (!_instance) {
        _instance = this;
        dontDestroyOnLoad(gameObject());
    }
    LoadInterstitial();
    if (isRewardedUsed) LoadRewardedVideo();
}

void FBManager::start() {
    // Unlike awake, this replaces an instance already set, so among several managers the last to
    // start is the one Instance returns.
    _instance = this;
    totalTime = 1;
    ad = 1;
    releaseDate = releaseDateOf(Year, Month, Day, "FBManager");
}

void FBManager::update() {
    // Counts down from 1: with frames of 0.4 s it reads 0.6, 0.2, then -0.2, and the third frame
    // checks the flags. Restarting at 1 drops the overshoot, so the interval runs slightly over a
    // second.
    totalTime -= Time::deltaTime();
    if (totalTime >= 0) return;
    totalTime = 1;
    if (!isLoaded) LoadInterstitial();
    if (!isLoadedRewarded && isRewardedUsed) LoadRewardedVideo();
}

void FBManager::onDestroy() {
    if (interstitialAd) interstitialAd->dispose();
    if (rewardedVideoAd) rewardedVideoAd->dispose();
}

void FBManager::LoadInterstitial() {
    interstitialAd = std::make_shared<audience::InterstitialAd>(InitID);
    interstitialAd->registerWith(gameObject());
    // The callbacks must be set before loadAd, or an early result would miss the flags. The final
    // true lets a failed load clear isLoaded, which update takes as the sign to try again.
    setInterstitialCallbacks(*interstitialAd, *this, isLoaded, didClose, true);
    interstitialAd->loadAd();
}

void FBManager::LoadRewardedVideo() {
    if (!isRewardedUsed) return;
    rewardedVideoAd = std::make_shared<audience::RewardedVideoAd>(RewardedID);
    rewardedVideoAd->registerWith(gameObject());
    setRewardedVideoCallbacks(*rewardedVideoAd, *this, isLoadedRewarded, didCloseRewarded, true);
    rewardedVideoAd->loadAd();
}

void FBManager::ShowInterstitial() {
    if (!isLoaded) return showAdSequence(0);
    // The flags are designer fields too; without an ad there is nothing to show.
    if (interstitialAd) interstitialAd->show();
    // Lowered even if there was no ad object, so that update requests a new one at its next check.
    isLoaded = false;
}

void FBManager::ShowRewardedVideo() {
    // With rewarded videos switched off the method ends here, before the fallback, so no ad
    // sequence runs either.
    if (!isRewardedUsed) return;
    if (!isLoadedRewarded) return showAdSequence(3);
    if (rewardedVideoAd) rewardedVideoAd->show();
    isLoadedRewarded = false;
}

// Leaves adView null, so a second call, or one before any banner was shown, does nothing.
void FBManager::disposeBanner() {
    if (adView) adView->dispose();
    adView.reset();
}

void FBManager::ShowBanner(audience::AdPosition position) {
    disposeBanner();
    adView = std::make_unique<audience::AdView>(BannerID, audience::AdSize::bannerHeight50);
    adView->registerWith(gameObject());
    audience::AdView* banner = adView.get();
    // The banner can only be shown once loaded, so its own callback does it. The view stores that
    // callback, hence the pointer without ownership.
    banner->didLoad = [banner, position] { banner->show(position); };
    banner->didFailWithError = [](const std::string& error) {
        Debug::log("Banner failed to load with error: " + error);
    };
    banner->willLogImpression = [] { Debug::log("Banner logged impression."); };
    banner->didClick = [] { Debug::log("Banner clicked."); };
    banner->loadAd();
}

void FBManager::HideBanner() {
    disposeBanner();
    Debug::log("AdViewTest was destroyed!");
}

// The release moment itself counts as released. The answer has meaning only after start has built
// releaseDate from the three date fields.
bool FBManager::ShowAdsForTimeCheck() { return releaseDate <= DateTime::now(); }

}  // namespace hp
