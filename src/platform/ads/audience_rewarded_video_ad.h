#pragma once
#include "platform/ads/audience_full_screen_ad.h"

namespace hp::audience {

// A full-screen video the player may skip. Closed after playing to its end,
// the server gives its verdict on the reward before the close: didSucceed, or
// didFail when it refused. A skipped video gets no verdict.
class RewardedVideoAd : public FullScreenAd {
public:
    std::function<void()> didSucceed;
    std::function<void()> didFail;

    explicit RewardedVideoAd(std::string placementId) : FullScreenAd(std::move(placementId), "rewarded") {}

private:
    std::vector<std::function<void()>> endingCalls(AdEnding ending, AdResult result) override;
    bool isSkippable() const override { return true; }
};

}  // namespace hp::audience
