#pragma once
#include <memory>
#include <vector>

#include "platform/ads/ad_outcome.h"
#include "platform/ads/ad_simulation.h"
#include "platform/ads/audience_ad.h"

namespace hp::audience {

// An interstitial or rewarded video: shown once over the game until the
// player closes it. Its activity ends after the close, or on its own (the
// system took it away) without one. An ad held by a shared_ptr stays alive
// while on screen, so its closing callbacks arrive even after the app has
// let go of it.
class FullScreenAd : public Ad, public std::enable_shared_from_this<FullScreenAd> {
public:
    std::function<void()> didClose;
    std::function<void()> activityDestroyed;

    bool isValid() const { return loaded_ && !disposed_; }
    // False when not loaded.
    bool show();

protected:
    using Ad::Ad;
    // The calls made when the ad ends so; `result` says whether it played.
    virtual std::vector<std::function<void()>> endingCalls(AdEnding ending, AdResult result);
    virtual bool isSkippable() const { return false; }
};

}  // namespace hp::audience
