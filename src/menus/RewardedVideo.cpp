/*
 * Stores the pending reward on the ad manager before requesting the sequence; without a manager
 * the request is dropped.
 */
#include "menus/RewardedVideo.h"

#include "ads/AdManager.h"

namespace hp {

namespace {
constexpr int rewardedVideoSequence = 4;
}

void requestRewardedVideo(RewardedVideo reward) {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    ads->currentReward = static_cast<int>(reward);
    ads->ShowSequence(rewardedVideoSequence);
}

}  // namespace hp
