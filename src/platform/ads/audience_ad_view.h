#pragma once
#include "platform/ads/audience_ad.h"
#include "platform/ads/audience_types.h"

namespace hp::audience {

// A banner strip; it appears when shown after it has loaded.
class AdView : public Ad {
public:
    AdView(std::string placementId, AdSize size);

    // At `y` pixels from the top of the screen. False when not loaded.
    bool show(double y);
    bool show(AdPosition position);
    bool isVisible() const { return shown_ && !disposed_; }
    Json describe() const override;

private:
    bool showAt(AdPosition anchor, double y, Json detail);

    AdSize size_;
    bool shown_ = false;
    AdPosition anchor_ = AdPosition::custom;
    double y_ = 0;
};

}  // namespace hp::audience
