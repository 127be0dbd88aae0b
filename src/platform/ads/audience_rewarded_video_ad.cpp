#include "platform/ads/audience_rewarded_video_ad.h"

namespace hp::audience {

// A skipped video gets no verdict from the server.
std::vector<std::function<void()>> RewardedVideoAd::closingCalls(AdResult result) {
    std::vector<std::function<void()>> calls;
    if (result == AdResult::finished) calls.push_back(caller(&RewardedVideoAd::didSucceed));
    if (result == AdResult::failed) calls.push_back(caller(&RewardedVideoAd::didFail));
    for (auto& call : FullScreenAd::closingCalls(result)) calls.push_back(std::move(call));
    return calls;
}

}  // namespace hp::audience
