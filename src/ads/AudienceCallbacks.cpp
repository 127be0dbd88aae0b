/*
 * Connects the callbacks of an Audience Network ad to two flags that live in a manager. Each
 * setter takes pointers to the flags and wraps the lambdas that use them in whileAlive, which
 * tests the manager before every run. Callbacks that only log stay unwrapped, as they reach no
 * manager state. The two setters run in parallel; the rewarded one adds the server's validation
 * results.
 */
#include "ads/AudienceCallbacks.h"

#include "platform/log.h"

namespace hp {
namespace {

// Runs `change` only while the manager that owns the flags lives.
template <class F>
auto whileAlive(Component& manager, F change) {
    // The Ref is tested at each call because `change` holds raw pointers into the manager, which
    // dangle once it is destroyed.
    return [owner = Ref<Component>(&manager), change](auto&&... args) {
        if (owner) change(args...);
    };
}

}  // namespace

void setInterstitialCallbacks(audience::InterstitialAd& ad, Component& manager, bool& loaded, bool& closed,
                              bool failureClearsLoaded) {
    // The lambdas outlive this call, so they keep pointers to the flags. Both flags must be fields
    // of `manager`, since its lifetime is the only one checked.
    bool* isLoaded = &loaded;
    bool* didClose = &closed;
    audience::InterstitialAd* self = &ad;
    ad.didLoad = whileAlive(manager, [isLoaded, didClose] {
        Debug::log("Interstitial ad loaded.");
        *isLoaded = true;
        *didClose = false;
    });
    ad.didFailWithError = whileAlive(manager, [isLoaded, failureClearsLoaded](const std::string& error) {
        Debug::log("Interstitial ad failed to load with error: " + error);
        if (failureClearsLoaded) *isLoaded = false;
    });
    ad.willLogImpression = [] { Debug::log("Interstitial ad logged impression."); };
    ad.didClick = [] { Debug::log("Interstitial ad clicked."); };
    ad.didClose = whileAlive(manager, [didClose, self] {
        Debug::log("Interstitial ad did close.");
        *didClose = true;
        // A plain pointer suffices because the ad itself stores this callback; an owning one would
        // make the ad keep itself alive.
        self->dispose();
    });
    ad.activityDestroyed = whileAlive(manager, [didClose] {
        if (*didClose) return;
        Debug::log("Interstitial activity destroyed without being closed first.");
        Debug::log("Game should resume.");
    });
}

void setRewardedVideoCallbacks(audience::RewardedVideoAd& ad, Component& manager, bool& loaded, bool& closed,
                               bool failureClearsLoaded) {
    bool* isLoaded = &loaded;
    bool* didClose = &closed;
    audience::RewardedVideoAd* self = &ad;
    ad.didLoad = whileAlive(manager, [isLoaded, didClose] {
        Debug::log("RewardedVideo ad loaded.");
        *isLoaded = true;
        *didClose = false;
    });
    ad.didFailWithError = whileAlive(manager, [isLoaded, failureClearsLoaded](const std::string& error) {
        Debug::log("RewardedVideo ad failed to load with error: " + error);
        if (failureClearsLoaded) *isLoaded = false;
    });
    ad.willLogImpression = [] { Debug::log("RewardedVideo ad logged impression."); };
    ad.didClick = [] { Debug::log("RewardedVideo ad clicked."); };
    // The server's verdict is only logged; no reward is paid from here.
    ad.didSucceed = [] { Debug::log("Rewarded video ad validated by server"); };
    ad.didFail = [] { Debug::log("Rewarded video ad not validated, or no response from server"); };
    ad.didClose = whileAlive(manager, [didClose, self] {
        Debug::log("Rewarded video ad did close.");
        *didClose = true;
        self->dispose();
    });
    // After a reported close there is nothing to add, so only an activity that ended without one
    // is logged.
    ad.activityDestroyed = whileAlive(manager, [didClose] {
        if (*didClose) return;
        Debug::log("Rewarded video activity destroyed without being closed first.");
        Debug::log("Game should resume. User should not get a reward.");
    });
}

}  // namespace hp
