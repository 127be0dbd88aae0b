#pragma once
#include "platform/engine.h"

namespace hp {

// Handlers for the ad test screen's buttons.
class Adtesting : public Component {
public:
    void showAdmobInit();
    void showorvaneInit();
    void showorvaneReward();
    void showchartboostInit();
    void showchartboostreward();

    void showFacebookInterstitial();
    void showFacebookRewarded();
    void showFacebookBanner();
    void hideFacebookBanner();

    static void reflect(Reflect<Adtesting>& r);
};

}  // namespace hp
