/*
 * Runs the banner, interstitial and rewarded video of a single manager that survives scene loads.
 * Both awake and Instance go through initialize, which starts the loads; the shared callbacks then
 * raise the flags that the show methods test and lower. No timer retries anything: further loads
 * come from initialize and the Facebook_ methods, two of which show an ad and load again straight
 * after. With nothing loaded, a show request ends quietly and no other network is tried.
 */
#include "ads/FacebookADS.h"

#include "ads/AudienceCallbacks.h"
#include "platform/log.h"
#include "platform/render/screen.h"

namespace hp {

HP_COMPONENT(FacebookADS);

void FacebookADS::reflect(Reflect<FacebookADS>& r) {
    r.field("adView", &FacebookADS::adView)
        .field("currentAdViewPosition", &FacebookADS::currentAdViewPosition)
        .field("currentScreenOrientation", &FacebookADS::currentScreenOrientation)
        .field("interstitialAd", &FacebookADS::interstitialAd)
        .field("isLoaded", &FacebookADS::isLoaded)
        .field("didClose", &FacebookADS::didClose)
        .field("didCloserewarded", &FacebookADS::didCloserewarded)
        .field("rewardedVideoAd", &FacebookADS::rewardedVideoAd)
        .field("isLoadedrewarded", &FacebookADS::isLoadedrewarded)
        .field("isRewardedUsed", &FacebookADS::isRewardedUsed)
        .field("FacebookBannerId", &FacebookADS::FacebookBannerId)
        .field("FacebookInterstitialId", &FacebookADS::FacebookInterstitialId)
        .field("FacebookBannerShow", &FacebookADS::FacebookBannerShow)
        .field("_FacebookBannerPosition", &FacebookADS::_FacebookBannerPosition)
        .staticField("_instance", &FacebookADS::_instance)
        .staticMethod("Instance", &FacebookADS::Instance)
        .method("initialize", &FacebookADS::initialize)
        .method("LoadBanner", &FacebookADS::LoadBanner)
        .method("LoadInterstitial", &FacebookADS::LoadInterstitial)
        .method("ShowInterstitial", &FacebookADS::ShowInterstitial)
        .method("LoadRewardedVideo", &FacebookADS::LoadRewardedVideo)
        .method("ShowRewardedVideo", &FacebookADS::ShowRewardedVideo)
        .method("OnDestroybanner", &FacebookADS::OnDestroybanner)
        .method("Facebook_Interstitial_Ads_Show", &FacebookADS::Facebook_Interstitial_Ads_Show)
        .method("Facebook_Show_Ads_Rewarded", &FacebookADS::Facebook_Show_Ads_Rewarded)
        .method("Facebook_Banner_Ads_Load", &FacebookADS::Facebook_Banner_Ads_Load)
        .method("Facebook_distroy_Ads_Banner", &FacebookADS::Facebook_distroy_Ads_Banner)
        .method("Facebook_Interstitial_Ads_Initialize", &FacebookADS::Facebook_Interstitial_Ads_Initialize)
        .method("Facebook_Rewarded_Ads_Initialize", &FacebookADS::Facebook_Rewarded_Ads_Initialize);
}

// More than a getter: each call that finds a manager runs initialize, which starts new
// interstitial and rewarded loads and rebuilds the banner if FacebookBannerShow is set. Returns
// null when the scenes hold no manager.
FacebookADS* FacebookADS::Instance() {
    if (!_instance) {
        if (FacebookADS* found = findObjectOfType<FacebookADS>()) {
            _instance = found;
            dontDestroyOnLoad(found->gameObject());
        }
    }
    FacebookADS* instance = _instance.get();
    if (instance) instance->initialize();
    return instance;
}

void FacebookADS::awake() {
    // Instance may have registered this manager before its awake ran. Neither branch then applies,
    // because the loads and the scene persistence were already taken care of there.
    if (!_instance) {
        _instance = this;
        initialize();
        dontDestroyOnLoad(gameObject());
    } else if (_instance.get() != this) {
        // The whole game object goes, including other components on it, so a duplicate must not
        // share its object with anything that has to stay.
        destroy(gameObject());
    }
}

void FacebookADS::initialize() {
    // Only the banner is optional here. The rewarded video is loaded even with isRewardedUsed off,
    // as that flag is first tested in ShowRewardedVideo.
    if (FacebookBannerShow) LoadBanner(_FacebookBannerPosition);
    LoadInterstitial();
    LoadRewardedVideo();
}

void FacebookADS::disposeBanner() {
    if (adView) adView->dispose();
    adView.reset();
}

void FacebookADS::LoadBanner(audience::AdPosition position) {
    // The manager holds one banner at a time, so the previous one is disposed of before its
    // pointer is overwritten.
    disposeBanner();
    adView = std::make_unique<audience::AdView>(FacebookBannerId, audience::AdSize::bannerHeight50);
    adView->registerWith(gameObject());
    currentAdViewPosition = audience::AdPosition::custom;
    audience::AdView* banner = adView.get();
    banner->didLoad = [owner = Ref<FacebookADS>(this), banner, position] {
        // A square screen counts as landscape: 1000 by 1000 passes the comparison, while 1080 by
        // 1920 gives portrait. The orientation is recorded at load time and not updated here when
        // the device turns.
        if (owner) owner->currentScreenOrientation = Screen::width() >= Screen::height() ? "landscape" : "portrait";
        banner->show(100.0);
        banner->show(position);
    };
    banner->loadAd();
}

void FacebookADS::OnDestroybanner() {
    disposeBanner();
    Debug::log("AdViewTest was destroyed!");
}

void FacebookADS::LoadInterstitial() {
    interstitialAd = std::make_shared<audience::InterstitialAd>(FacebookInterstitialId);
    interstitialAd->registerWith(gameObject());
    // The final false makes a failed load leave isLoaded as it was. FBManager passes true instead,
    // because its timer depends on the cleared flag.
    setInterstitialCallbacks(*interstitialAd, *this, isLoaded, didClose, false);
    interstitialAd->loadAd();
}

// There is no rewarded placement of its own: the interstitial's serves.
void FacebookADS::LoadRewardedVideo() {
    rewardedVideoAd = std::make_shared<audience::RewardedVideoAd>(FacebookInterstitialId);
    rewardedVideoAd->registerWith(gameObject());
    setRewardedVideoCallbacks(*rewardedVideoAd, *this, isLoadedrewarded, didCloserewarded, false);
    rewardedVideoAd->loadAd();
}

void FacebookADS::ShowInterstitial() {
    if (!isLoaded) return;
    if (interstitialAd) interstitialAd->show();
    // One load allows one show; the flag rises again only with the next didLoad.
    isLoaded = false;
}

void FacebookADS::ShowRewardedVideo() {
    // A loaded video is not enough: isRewardedUsed must be on as well.
    if (!isRewardedUsed || !isLoadedrewarded) return;
    if (rewardedVideoAd) rewardedVideoAd->show();
    isLoadedrewarded = false;
}

// The order matters, because LoadInterstitial replaces interstitialAd: loading first would make
// the show act on the new ad instead of the loaded one.
void FacebookADS::Facebook_Interstitial_Ads_Show() {
    ShowInterstitial();
    LoadInterstitial();
}

// The load follows even when nothing could be shown, so a request made with no video ready still
// starts one for next time.
void FacebookADS::Facebook_Show_Ads_Rewarded() {
    ShowRewardedVideo();
    LoadRewardedVideo();
}

// No separate show call is needed, since the banner appears from its didLoad callback at the
// position set on the component.
void FacebookADS::Facebook_Banner_Ads_Load() { LoadBanner(_FacebookBannerPosition); }
void FacebookADS::Facebook_distroy_Ads_Banner() { OnDestroybanner(); }
void FacebookADS::Facebook_Interstitial_Ads_Initialize() { LoadInterstitial(); }
void FacebookADS::Facebook_Rewarded_Ads_Initialize() { LoadRewardedVideo(); }

}  // namespace hp
