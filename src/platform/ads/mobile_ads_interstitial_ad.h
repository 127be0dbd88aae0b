#pragma once
#include "platform/ads/mobile_ads_ad.h"

namespace hp::mobileads {

// A full-screen ad for one showing: loaded once, shown once, closed by the player.
class InterstitialAd : public Ad {
public:
    explicit InterstitialAd(std::string adUnitId);

    bool isLoaded() const { return loaded_ && !shown_ && !destroyed_; }
    // Shows it when loaded; nothing happens otherwise.
    void show();
    Json describe() const override;

private:
    bool shown_ = false;
};

}  // namespace hp::mobileads
