#pragma once
#include <functional>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/mobile_ads_types.h"
#include "platform/object.h"

namespace hp::mobileads {

using AdEventHandler = AdEvent<const Ref<Object>& /*sender*/, const EventArgs&>;
using AdFailedToLoadHandler = AdEvent<const Ref<Object>& /*sender*/, const AdFailedToLoadEventArgs&>;

// What banner views and interstitials share: their events, which the SDK
// raises from its pump between frames, loading and destroying.
class Ad : public Object {
public:
    AdEventHandler onAdLoaded;
    AdFailedToLoadHandler onAdFailedToLoad;
    AdEventHandler onAdOpening;
    AdEventHandler onAdClosed;
    AdEventHandler onAdLeavingApplication;

    void loadAd(const AdRequest& request);
    // Afterwards the ad answers nothing and raises no more events.
    void destroy();
    const std::string& adUnitId() const { return adUnitId_; }
    // What a console reader sees of it.
    virtual Json describe() const;

protected:
    Ad(std::string adUnitId, std::string kind);
    void record(std::string op, Json detail = Json::object()) const;
    virtual Json loadDetail() const { return Json::object(); }
    // A call that raises `event` unless this ad is gone or destroyed by then.
    std::function<void()> raiser(AdEventHandler& event);
    void raise(AdEventHandler& event);

    bool loaded_ = false;
    bool destroyed_ = false;

private:
    std::string adUnitId_;
    std::string kind_;
};

}  // namespace hp::mobileads
