#pragma once

namespace hp {

// What a completed rewarded video pays, as the ad mediation numbers it.
enum class RewardedVideo { cash = 1, gold = 2, energy = 3 };

// Sets the pending reward and asks for the rewarded-video sequence.
void requestRewardedVideo(RewardedVideo reward);

}  // namespace hp
