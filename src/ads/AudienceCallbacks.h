#pragma once
#include "platform/ads/audience_interstitial_ad.h"
#include "platform/ads/audience_rewarded_video_ad.h"
#include "platform/component.h"

namespace hp {

// The callbacks both Audience Network managers give their full-screen ads:
// they log, and keep the manager's loaded and closed flags. A failed load
// clears the loaded flag only when `failureClearsLoaded`. A closed ad disposes
// of itself, whichever ad the manager holds by then. Nothing happens once the
// manager is gone.
void setInterstitialCallbacks(audience::InterstitialAd& ad, Component& manager, bool& loaded, bool& closed,
                              bool failureClearsLoaded);
void setRewardedVideoCallbacks(audience::RewardedVideoAd& ad, Component& manager, bool& loaded, bool& closed,
                               bool failureClearsLoaded);

}  // namespace hp
