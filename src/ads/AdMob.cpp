/*
 * Creates the AdMob ads and ties their SDK events to member functions, most of which only log.
 * Banner and interstitial take the same path: build the SDK object, subscribe the handlers, then
 * load. The interstitial also runs in a cycle, since a close or a failed load within the limit
 * leads to ReinitializeIterstitial, which requests a new one under the remembered ID.
 * ShowInterstitial is gated by two flags: a new request lowers interstitialShowed, while no method
 * here lowers interstitialStopped.
 */
#include "ads/AdMob.h"

#include "platform/log.h"
#include "platform/player_prefs.h"

namespace hp {

using mobileads::AdFailedToLoadEventArgs;
using mobileads::EventArgs;

namespace {

// Turns a member function into the callable an SDK event takes. It captures the bare wrapper
// pointer, so the AdMob object must outlive every event the ad can still raise.
template <class Args>
auto bound(AdMob* wrapper, void (AdMob::*handler)(const Ref<Object>&, const Args&)) {
    return [wrapper, handler](const Ref<Object>& sender, const Args& args) { (wrapper->*handler)(sender, args); };
}

}  // namespace

void AdMob::reflect(Record<AdMob>& r) {
    r.field("bannerView", &AdMob::bannerView)
        .field("interstitial", &AdMob::interstitial)
        .field("interstitialShowed", &AdMob::interstitialShowed)
        .field("interstitialStopped", &AdMob::interstitialStopped)
        .field("interstitialFailedCounter", &AdMob::interstitialFailedCounter)
        .field("interstitialID", &AdMob::interstitialID);
}

// The preference is read for each request, so a changed choice takes effect at the next load. Only
// a stored 1 sends npa as "1"; a missing key defaults to 0 and sends "0".
mobileads::AdRequest AdMob::createAdRequest() const {
    const bool nonPersonalised = PlayerPrefs::getInt("AdmobGdpr", 0) == 1;
    return mobileads::AdRequest::Builder().addExtra("npa", nonPersonalised ? "1" : "0").build();
}

void AdMob::RequestBanner(const std::string& adID, mobileads::AdSize size, mobileads::AdPosition position) {
    bannerView = std::make_unique<mobileads::BannerView>(adID, size, position);
    bannerView->onAdLoaded.subscribe(bound(this, &AdMob::HandleAdLoaded));
    bannerView->onAdFailedToLoad.subscribe(bound(this, &AdMob::HandleAdFailedToLoad));
    bannerView->onAdOpening.subscribe(bound(this, &AdMob::HandleAdOpened));
    // Both closing handlers hang on the one closed event, in this order.
    bannerView->onAdClosed.subscribe(bound(this, &AdMob::HandleAdClosing));
    bannerView->onAdClosed.subscribe(bound(this, &AdMob::HandleAdClosed));
    bannerView->onAdLeavingApplication.subscribe(bound(this, &AdMob::HandleAdLeftApplication));
    // Loading comes last so that its result finds the handlers already subscribed.
    bannerView->loadAd(createAdRequest());
}

void AdMob::RequestInterstitial(const std::string& adID) {
    // Kept for later reloads. When ReinitializeIterstitial is the caller, adID refers to this very
    // field and the assignment changes nothing.
    interstitialID = adID;
    interstitial = std::make_unique<mobileads::InterstitialAd>(adID);
    interstitial->onAdLoaded.subscribe(bound(this, &AdMob::HandleInterstitialLoaded));
    interstitial->onAdFailedToLoad.subscribe(bound(this, &AdMob::HandleInterstitialFailedToLoad));
    interstitial->onAdOpening.subscribe(bound(this, &AdMob::HandleInterstitialOpened));
    interstitial->onAdClosed.subscribe(bound(this, &AdMob::HandleInterstitialClosing));
    interstitial->onAdClosed.subscribe(bound(this, &AdMob::HandleInterstitialClosed));
    interstitial->onAdLeavingApplication.subscribe(bound(this, &AdMob::HandleInterstitialLeftApplication));
    interstitial->loadAd(createAdRequest());
    interstitialShowed = false;
}

// Returns true only when a loaded ad was handed to the SDK to show. An ad already shown, one still
// loading and a stopped interstitial all give false, so the caller can try something else.
bool AdMob::ShowInterstitial() {
    if (interstitialShowed || interstitialStopped) {
        Debug::log("Interstitial already showed");
        return false;
    }
    // Without a requested interstitial there is nothing to show, as when it has not loaded.
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        // Bars a second show of the same ad until RequestInterstitial lowers the flag for its
        // replacement.
        interstitialShowed = true;
        return true;
    }
    Debug::log("Interstitial is not ready yet.");
    return false;
}

void AdMob::ReinitializeIterstitial() {
    if (interstitial) interstitial->destroy();
    RequestInterstitial(interstitialID);
    interstitialShowed = false;
}

void AdMob::HandleAdLoaded(const Ref<Object>&, const EventArgs&) { Debug::log("HandleAdLoaded event received."); }

void AdMob::HandleAdFailedToLoad(const Ref<Object>&, const AdFailedToLoadEventArgs& args) {
    Debug::log("HandleFailedToReceiveAd event received with message: " + args.message);
}

void AdMob::HandleAdOpened(const Ref<Object>&, const EventArgs&) { Debug::log("HandleAdOpened event received"); }
void AdMob::HandleAdClosing(const Ref<Object>&, const EventArgs&) { Debug::log("HandleAdClosing event received"); }
void AdMob::HandleAdClosed(const Ref<Object>&, const EventArgs&) { Debug::log("HandleAdClosed event received"); }
void AdMob::HandleAdLeftApplication(const Ref<Object>&, const EventArgs&) {
    Debug::log("HandleAdLeftApplication event received");
}

void AdMob::HandleInterstitialLoaded(const Ref<Object>&, const EventArgs&) {
    Debug::log("HandleInterstitialLoaded event received.");
}

void AdMob::HandleInterstitialFailedToLoad(const Ref<Object>&, const AdFailedToLoadEventArgs& args) {
    Debug::log("HandleInterstitialFailedToLoad event received with message: " + args.message);
    Debug::log(args.toString());
    // The value before the increment is compared: with a limit of 20, failures 1 to 20 read 0 to
    // 19 and reload, and the 21st reads 20 and stops. A successful load does not reset the
    // counter, so failures add up across ads.
    const int failedBefore = interstitialFailedCounter++;
    if (failedBefore < retriedFailures)
        ReinitializeIterstitial();
    else
        interstitialStopped = true;
}

void AdMob::HandleInterstitialOpened(const Ref<Object>&, const EventArgs&) {
    Debug::log("HandleInterstitialOpened event received");
}
void AdMob::HandleInterstitialClosing(const Ref<Object>&, const EventArgs&) {
    Debug::log("HandleInterstitialClosing event received");
}

void AdMob::HandleInterstitialClosed(const Ref<Object>&, const EventArgs&) {
    Debug::log("HandleInterstitialClosed event received");
    // A closed interstitial is spent, so its successor is requested at once and has the time until
    // the next show to load.
    ReinitializeIterstitial();
}

void AdMob::HandleInterstitialLeftApplication(const Ref<Object>&, const EventArgs&) {
    Debug::log("HandleInterstitialLeftApplication event received");
}

}  // namespace hp
