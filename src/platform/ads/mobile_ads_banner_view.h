#pragma once
#include "platform/ads/mobile_ads_ad.h"

namespace hp::mobileads {

// A banner at a fixed place on the screen; it appears once loaded, unless hidden.
class BannerView : public Ad {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);

    void show();
    void hide();
    bool isVisible() const { return loaded_ && !hidden_ && !destroyed_; }
    Json describe() const override;

private:
    Json loadDetail() const override;
    void clicked();

    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
};

}  // namespace hp::mobileads
