#pragma once
#include <string>
#include <string_view>

#include "platform/ads/ad_event.h"

namespace hp::chartboost {

// The location every ad is cached and shown for unless the app names its own.
inline constexpr std::string_view defaultLocation = "Default";

// The simulated Chartboost SDK: interstitials and rewarded videos cached per
// location, and the event of a rewarded video watched to the end.
class Chartboost {
public:
    using RewardedVideoCompleted = AdEvent<const std::string& /*location*/, int /*reward*/>;

    static bool isInitialized();
    static void createWithAppId(const std::string& appId, const std::string& appSignature);

    static void cacheInterstitial(std::string_view location);
    static bool hasInterstitial(std::string_view location);
    static void showInterstitial(std::string_view location);

    static void cacheRewardedVideo(std::string_view location);
    static bool hasRewardedVideo(std::string_view location);
    static void showRewardedVideo(std::string_view location);

    // Raised from the SDK's pump once a rewarded video has been watched to its
    // end and closed; a skipped one raises nothing.
    static RewardedVideoCompleted& didCompleteRewardedVideo();
    // The reward the simulated app's dashboard grants per rewarded video.
    static constexpr int dashboardReward = 1;
};

}  // namespace hp::chartboost
