/*
 * Puts the reward verdict before the base class's calls: closing a finished video gives
 * didSucceed, didClose, activityDestroyed, closing with another result starts with didFail, and
 * other endings add no verdict.
 */
#include "platform/ads/audience_rewarded_video_ad.h"

namespace hp::audience {

std::vector<std::function<void()>> RewardedVideoAd::endingCalls(AdEnding ending, AdResult result) {
    std::vector<std::function<void()>> calls;
    if (ending == AdEnding::closed)
        calls.push_back(result == AdResult::finished ? caller(&RewardedVideoAd::didSucceed)
                                                     : caller(&RewardedVideoAd::didFail));
    for (auto& call : FullScreenAd::endingCalls(ending, result)) calls.push_back(std::move(call));
    return calls;
}

}  // namespace hp::audience
