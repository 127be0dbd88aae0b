/*
 * Forwards the test screen's buttons to the two ad systems. The first five pass a fixed number to
 * showAdSequence, so the network that appears depends on how that sequence is set up in AdManager,
 * not on the handler's name. The Facebook handlers bypass the sequences and call FacebookADS
 * directly.
 */
#include "ads/Adtesting.h"

#include "ads/AdManager.h"
#include "ads/FacebookADS.h"

namespace hp {

HP_COMPONENT(Adtesting);

namespace {

// Without the manager in the loaded scenes a button does nothing.
void withFacebook(void (FacebookADS::*wrapper)()) {
    // Instance() also runs the manager's initialize, so a press starts new loads before the chosen
    // method is called.
    if (FacebookADS* manager = FacebookADS::Instance()) (manager->*wrapper)();
}

}  // namespace

void Adtesting::reflect(Reflect<Adtesting>& r) {
    r.method("showAdmobInit", &Adtesting::showAdmobInit)
        .method("showorvaneInit", &Adtesting::showorvaneInit)
        .method("showorvaneReward", &Adtesting::showorvaneReward)
        .method("showchartboostInit", &Adtesting::showchartboostInit)
        .method("showchartboostreward", &Adtesting::showchartboostreward)
        .method("showFacebookInterstitial", &Adtesting::showFacebookInterstitial)
        .method("showFacebookRewarded", &Adtesting::showFacebookRewarded)
        .method("showFacebookBanner", &Adtesting::showFacebookBanner)
        .method("hideFacebookBanner", &Adtesting::hideFacebookBanner);
}

void Adtesting::showAdmobInit() { showAdSequence(0); }
void Adtesting::showorvaneInit() { showAdSequence(1); }
void Adtesting::showorvaneReward() { showAdSequence(2); }
void Adtesting::showchartboostInit() { showAdSequence(3); }
void Adtesting::showchartboostreward() { showAdSequence(4); }

// Passing a member pointer keeps the null check in one place for these four handlers.
void Adtesting::showFacebookInterstitial() { withFacebook(&FacebookADS::Facebook_Interstitial_Ads_Show); }
void Adtesting::showFacebookRewarded() { withFacebook(&FacebookADS::Facebook_Show_Ads_Rewarded); }
void Adtesting::showFacebookBanner() { withFacebook(&FacebookADS::Facebook_Banner_Ads_Load); }
void Adtesting::hideFacebookBanner() { withFacebook(&FacebookADS::Facebook_distroy_Ads_Banner); }

}  // namespace hp
