#pragma once
#include "platform/ads/audience_full_screen_ad.h"

namespace hp::audience {

// A full-screen video whose reward the server validates as the player closes
// it: didSucceed when watched to the end, didFail when the server refused.
class RewardedVideoAd : public FullScreenAd {
public:
    std::function<void()> didSucceed;
    std::function<void()> didFail;

    explicit RewardedVideoAd(std::string placementId) : FullScreenAd(std::move(placementId), "rewarded") {}

private:
    std::vector<std::function<void()>> closingCalls(AdResult result) override;
};

}  // namespace hp::audience
