/*
 * Gives the full-screen ad the kind "interstitial", under which its outcome is looked up.
 */
#pragma once
#include "platform/ads/audience_full_screen_ad.h"

namespace hp::audience {

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string placementId) : FullScreenAd(std::move(placementId), "interstitial") {}
};

}  // namespace hp::audience
