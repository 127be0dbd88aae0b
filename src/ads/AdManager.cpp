/*
 * Shows ads from several networks in configured rotations and pays the player for watched reward
 * videos. One shared manager survives scene loads; Instance() finds it and initializes it on
 * demand. ShowSequence picks the next network of a sequence, showAdNetwork passes it to that
 * network's show method, and a false result leads to one try of the sequence's failover. AdMob is
 * requested during initialize, while the other two networks are started by their show methods.
 * Both reward paths, the Chartboost event and the video result callback, end in payReward, which
 * adds to balances in PlayerPrefs.
 */
#include "ads/AdManager.h"

#include <algorithm>
#include <climits>

#include "ads/ReleaseDate.h"
#include "platform/ads/chartboost.h"
#include "platform/date_time_codec.h"
#include "platform/log.h"
#include "platform/player_prefs.h"

namespace hp {

HP_COMPONENT(AdManager);

using chartboost::Chartboost;
using chartboost::defaultLocation;
using videoads::Advertisement;

namespace {

// A value outside the listed sizes gives nullopt, and the caller then requests no banner.
std::optional<mobileads::AdSize> admobSizeOf(BannerSize size) {
    switch (size) {
        case BannerSize::Banner:
            return mobileads::AdSize::banner;
        case BannerSize::MediumRectangle:
            return mobileads::AdSize::mediumRectangle;
        case BannerSize::IABBanner:
            return mobileads::AdSize::iabBanner;
        case BannerSize::Leaderboard:
            return mobileads::AdSize::leaderboard;
        case BannerSize::SmartBanner:
            return mobileads::AdSize::smartBanner;
    }
    return std::nullopt;
}

// Balances have no upper bound, but they must not wrap round to a negative one.
void addToProfile(const char* key, int amount) {
    // The sum is made in long long because int overflow is undefined. For example, 2147483600 +
    // 200 gives 2147483800, which is stored as INT_MAX, 2147483647.
    const long long sum = static_cast<long long>(PlayerPrefs::getInt(key, 0)) + amount;
    PlayerPrefs::setInt(key, static_cast<int>(std::min<long long>(sum, INT_MAX)));
}

}  // namespace

// Members are registered under these strings, not their C++ identifiers, so a member can be
// renamed in C++ as long as its string stays the same.
void AdManager::reflect(Reflect<AdManager>& r) {
    r.field("Day", &AdManager::Day)
        .field("Month", &AdManager::Month)
        .field("Year", &AdManager::Year)
        .field("releaseDate", &AdManager::releaseDate)
        .field("currentSeqNum", &AdManager::currentSeqNum)
        .field("adSequences", &AdManager::adSequences)
        .field("admobBanner", &AdManager::admobBanner)
        .field("admobBannerSize", &AdManager::admobBannerSize)
        .field("admobBannerPosition", &AdManager::admobBannerPosition)
        .field("initialized", &AdManager::initialized)
        .field("aSAdmobBannerID", &AdManager::aSAdmobBannerID)
        .field("aSAdmobInterstitialID", &AdManager::aSAdmobInterstitialID)
        .field("aSChartboostID", &AdManager::aSChartboostID)
        .field("aSChartboostSignature", &AdManager::aSChartboostSignature)
        .field("aSOrvaneAdsID", &AdManager::aSOrvaneAdsID)
        .field("admobBannerID", &AdManager::admobBannerID)
        .field("admobInterstitialID", &AdManager::admobInterstitialID)
        .field("chartboostID", &AdManager::chartboostID)
        .field("chartboostSignature", &AdManager::chartboostSignature)
        .field("orvaneAdsID", &AdManager::orvaneAdsID)
        .field("initAdmobBanner", &AdManager::initAdmobBanner)
        .field("initAdmobInterstitial", &AdManager::initAdmobInterstitial)
        .field("adMob", &AdManager::adMob)
        .field("currentReward", &AdManager::currentReward)
        .staticMethod("Instance", &AdManager::Instance)
        .method("ShowSequence", &AdManager::ShowSequence)
        .method("ShowBanner", &AdManager::ShowBanner)
        .method("HideBanner", &AdManager::HideBanner)
        .method("ShowAdsForTimeCheck", &AdManager::ShowAdsForTimeCheck)
        .method("IsRewardedReady", &AdManager::IsRewardedReady)
        .method("ShowFailover", &AdManager::ShowFailover)
        .method("ShowDefaultFailover", &AdManager::ShowDefaultFailover)
        .method("initAdNetwork", &AdManager::initAdNetwork)
        .method("showAdNetwork", &AdManager::showAdNetwork)
        .method("initialize", &AdManager::initialize)
        .method("initializeAdmobBanner", &AdManager::initializeAdmobBanner)
        .method("initializeAdmobInterstitial", &AdManager::initializeAdmobInterstitial)
        .method("initializeChartboost", &AdManager::initializeChartboost)
        .method("cacheChartboost", &AdManager::cacheChartboost)
        .method("initializeOrvaneAds", &AdManager::initializeOrvaneAds)
        .method("ShowAdmobInterstitial", &AdManager::ShowAdmobInterstitial)
        .method("ShowChartboostInterstitial", &AdManager::ShowChartboostInterstitial)
        .method("ShowChartboostRewardedVideo", &AdManager::ShowChartboostRewardedVideo)
        .method("ShowOrvaneAds", &AdManager::ShowOrvaneAds)
        .method("ShowOrvaneRewardedVideo", &AdManager::ShowOrvaneRewardedVideo)
        .method("didCompleteRewardedVideo", &AdManager::didCompleteRewardedVideo)
        .method("AdCallbackhandler", &AdManager::AdCallbackhandler);
}

// Can be called before the manager's awake has run: it then searches the scene and adopts what it
// finds. Returns null when there is no manager, so callers must check. Calling initialize each
// time is cheap, since it returns early once done.
AdManager* AdManager::Instance() {
    if (!instance_) {
        if (AdManager* found = findObjectOfType<AdManager>()) {
            instance_ = found;
            dontDestroyOnLoad(found->gameObject());
        }
    }
    AdManager* instance = instance_.get();
    if (instance) instance->initialize();
    return instance;
}

void showAdSequence(int sequenceId) {
    if (AdManager* manager = AdManager::Instance()) manager->ShowSequence(sequenceId);
}

// The first manager becomes the shared one; a later one, such as the copy in a reloaded scene,
// destroys its whole game object. If Instance() has already adopted this manager, neither branch
// runs, because the same setup was done there.
void AdManager::awake() {
    if (!instance_) {
        instance_ = this;
        initialize();
        dontDestroyOnLoad(gameObject());
    } else if (instance_.get() != this) {
        destroy(gameObject());
    }
}

void AdManager::start() {
    // Until this runs, ShowAdsForTimeCheck compares against whatever releaseDate held before.
    releaseDate = releaseDateOf(Year, Month, Day, "AdManager");
    instance_ = this;
    initialize();
    dontDestroyOnLoad(gameObject());
}

// The handler captures this, so onDisable must remove it; otherwise the event could call into a
// component that is gone.
void AdManager::onEnable() {
    chartboostSubscription_ = Chartboost::didCompleteRewardedVideo().subscribe(
        [this](const std::string& location, int reward) { didCompleteRewardedVideo(location, reward); });
}

void AdManager::onDisable() { Chartboost::didCompleteRewardedVideo().unsubscribe(chartboostSubscription_); }

// The ids are copied first because the AdMob requests below read the copies. The log line stands
// before the guard, so it appears on every call, not just the one that does the work.
void AdManager::initialize() {
    Debug::log("initialize called...");
    if (initialized) return;
    admobBannerID = aSAdmobBannerID;
    admobInterstitialID = aSAdmobInterstitialID;
    chartboostID = aSChartboostID;
    chartboostSignature = aSChartboostSignature;
    orvaneAdsID = aSOrvaneAdsID;
    if (admobBanner) initializeAdmobBanner();
    initializeAdmobInterstitial();
    initialized = true;
}

void AdManager::initializeAdmobBanner() {
    if (initAdmobBanner) return;
    if (const std::optional<mobileads::AdSize> size = admobSizeOf(admobBannerSize))
        adMob.RequestBanner(admobBannerID, *size, admobBannerPosition);
    // Set even when the size had no match, so the request is not tried again.
    initAdmobBanner = true;
}

// Has its own flag because initAdNetwork can also call it, apart from initialize; the interstitial
// is requested here just once.
void AdManager::initializeAdmobInterstitial() {
    if (initAdmobInterstitial) return;
    adMob.RequestInterstitial(admobInterstitialID);
    initAdmobInterstitial = true;
}

// The first call decides whether ads are cached: once Chartboost is initialized, later calls
// return at once, whatever cacheAds says. The show methods request an ad themselves when none is
// ready.
void AdManager::startChartboost(bool cacheAds) {
    if (Chartboost::isInitialized()) return;
    Chartboost::createWithAppId(chartboostID, chartboostSignature);
    if (cacheAds) {
        Chartboost::cacheInterstitial(defaultLocation);
        Chartboost::cacheRewardedVideo(defaultLocation);
    }
    Debug::log("Chartboost initialized. key: " + chartboostID);
}

void AdManager::initializeChartboost() { startChartboost(true); }
void AdManager::cacheChartboost() { startChartboost(false); }

void AdManager::initializeOrvaneAds() {
    // Keeps no flag of its own but asks the SDK, so repeated calls do nothing once it is
    // initialized.
    if (Advertisement::isSupported() && !Advertisement::isInitialized()) Advertisement::initialize(orvaneAdsID);
}

void AdManager::ShowSequence(int sequenceId) {
    // Ids outside the configured sequences, negative ones too, are ignored.
    if (sequenceId < 0 || sequenceId >= static_cast<int>(adSequences.size())) return;
    // Set before the empty check, so ShowDefaultFailover refers to this sequence even if it has no
    // entries.
    currentSeqNum = sequenceId;
    AdSequence& sequence = adSequences[static_cast<std::size_t>(sequenceId)];
    const int length = static_cast<int>(sequence.adSequence.size());
    // Also protects the remainder operations below from dividing by zero.
    if (length == 0) return;
    // A position set out of range by a scene or the console wraps into the rotation.
    sequence.Count((sequence.Count() % length + length) % length);
    // With three entries, a position of -1 has become (-1 + 3) % 3 = 2, and 7 has become (1 + 3) %
    // 3 = 1, so the index is within the list.
    const AdNetwork network = sequence.adSequence[static_cast<std::size_t>(sequence.Count())];
    // A skipped call returns before the position moves, so the next call starts from the same
    // entry.
    if (sequence.skipFirst && sequence.IsFirst()) return;
    // The network was read above, so the number logged is the next position: with three entries,
    // showing entry 2 logs 0. The position advances even if the ad then fails to show.
    sequence.Count((sequence.Count() + 1) % length);
    Debug::log(std::to_string(sequence.Count()));
    Debug::log(nameOf(network));
    // The failover gets a single try with its result ignored, and none if it is the network that
    // just failed.
    if (!showAdNetwork(network) && sequence.failOver != network) showAdNetwork(sequence.failOver);
}

// False means no ad could be shown, which makes ShowSequence use the failover. EMPTY returns true:
// a deliberate gap in the rotation must not trigger it.
bool AdManager::showAdNetwork(AdNetwork network) {
    switch (network) {
        case AdNetwork::ADMOBINTERSTITIAL:
            return ShowAdmobInterstitial();
        case AdNetwork::CHARTBOOST:
            return ShowChartboostInterstitial();
        case AdNetwork::ORVANEADS:
            return ShowOrvaneAds();
        case AdNetwork::ORVANEADSREWARDEDVIDEO:
            return ShowOrvaneRewardedVideo(rewardedVideoZone);
        case AdNetwork::CHARTBOOSTREWARDEDVIDEO:
            return ShowChartboostRewardedVideo();
        case AdNetwork::EMPTY:
            break;
    }
    return true;
}

void AdManager::ShowFailover(AdNetwork current, AdNetwork failOver) {
    if (failOver != current) showAdNetwork(failOver);
}

void AdManager::ShowDefaultFailover(AdNetwork current) {
    // currentSeqNum is a registered field that can be set from outside ShowSequence, so its range
    // is checked again here.
    if (currentSeqNum < 0 || currentSeqNum >= static_cast<int>(adSequences.size())) return;
    ShowFailover(current, adSequences[static_cast<std::size_t>(currentSeqNum)].failOver);
}

// The plain and rewarded kinds of a network share one startup.
void AdManager::initAdNetwork(AdNetwork network) {
    switch (network) {
        case AdNetwork::ADMOBINTERSTITIAL:
            return initializeAdmobInterstitial();
        case AdNetwork::CHARTBOOST:
        case AdNetwork::CHARTBOOSTREWARDEDVIDEO:
            return initializeChartboost();
        case AdNetwork::ORVANEADS:
        case AdNetwork::ORVANEADSREWARDEDVIDEO:
            return initializeOrvaneAds();
        case AdNetwork::EMPTY:
            return;
    }
}

bool AdManager::ShowAdmobInterstitial() { return adMob.ShowInterstitial(); }

bool AdManager::ShowChartboostInterstitial() {
    initializeChartboost();
    if (Chartboost::hasInterstitial(defaultLocation)) {
        Chartboost::showInterstitial(defaultLocation);
        Debug::log("Chartboost show interstitial called.");
        return true;
    }
    // A miss requests an ad for a later call and reports false, so the failover gets this turn.
    Chartboost::cacheInterstitial(defaultLocation);
    Debug::log("Chartboost interstitial not cached.");
    return false;
}

bool AdManager::ShowChartboostRewardedVideo() {
    initializeChartboost();
    if (Chartboost::hasRewardedVideo(defaultLocation)) {
        // The reward does not come from this call; it arrives through the event subscribed in
        // onEnable.
        Chartboost::showRewardedVideo(defaultLocation);
        Debug::log("Chartboost show interstitial called.");
        return true;
    }
    Chartboost::cacheRewardedVideo(defaultLocation);
    Debug::log("Chartboost interstitial not cached.");
    return false;
}

bool AdManager::ShowOrvaneAds() {
    initializeOrvaneAds();
    if (!Advertisement::isSupported() || !Advertisement::isReady()) return false;
    Advertisement::show();
    return true;
}

bool AdManager::ShowOrvaneRewardedVideo(std::string zone) {
    initializeOrvaneAds();
    videoads::ShowOptions options;
    // The result comes after this method has returned, perhaps when the manager is gone, so the
    // callback holds a Ref and tests it instead of capturing this.
    options.resultCallback = [self = Ref<AdManager>(this)](videoads::ShowResult result) {
        if (self) self->AdCallbackhandler(result);
    };
    if (!Advertisement::isReady(zone)) return false;
    Advertisement::show(zone, std::move(options));
    return true;
}

// The location and amount sent by the network are ignored; currentReward alone decides the
// payment.
void AdManager::didCompleteRewardedVideo(std::string, int) { payReward(); }

// Only a finished video pays; failed and skipped ones are just logged.
void AdManager::AdCallbackhandler(videoads::ShowResult result) {
    switch (result) {
        case videoads::ShowResult::failed:
            return Debug::log("I swear this has never happened to me before");
        case videoads::ShowResult::skipped:
            return Debug::log("Ad skipped. Son, I am dissapointed in you");
        case videoads::ShowResult::finished:
            Debug::log("Ad Finished. Rewarding player...");
            return payReward();
    }
}

// Reads currentReward when the video completes, so it must be set before then: 1 adds 200 cash, 2
// adds 1 gold, 3 adds 5 energy, and other values pay nothing. It is not reset, so later videos pay
// the same until it changes.
void AdManager::payReward() const {
    switch (currentReward) {
        case 1:
            return addToProfile("cash", 200);
        case 2:
            return addToProfile("gold", 1);
        case 3:
            return addToProfile("energy", 5);
        default:
            return;
    }
}

void AdManager::ShowBanner() {
    if (!adMob.bannerView) return;
    initializeAdmobBanner();
    adMob.bannerView->show();
}

void AdManager::HideBanner() {
    // The view is kept, so ShowBanner can bring it back without a new request.
    if (adMob.bannerView) adMob.bannerView->hide();
}

// The release moment itself already counts as reached.
bool AdManager::ShowAdsForTimeCheck() { return releaseDate <= DateTime::now(); }

// One ready network is enough. Unlike the show methods, this starts neither network and requests
// no ad.
bool AdManager::IsRewardedReady() {
    if (Advertisement::isReady(rewardedVideoZone)) return true;
    return Chartboost::hasRewardedVideo(defaultLocation);
}

}  // namespace hp
