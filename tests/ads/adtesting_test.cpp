/*
 * Presses the buttons of the ad test screen by calling its methods directly and checks which
 * manager each one reaches: through the sequence number left in AdManager, or through the log
 * lines and simulated network calls made by FacebookADS.
 */
#include "ads/Adtesting.h"

#include "ads/AdManager.h"
#include "ads/FacebookADS.h"
#include "ads_fixture.h"

namespace hp {
namespace {

struct AdtestingTest : testing::AdsFixture {
    Adtesting* screen = engine.create("AdTest")->addComponent<Adtesting>();
};

TEST_F(AdtestingTest, TheAdMediationButtonsRequestSequences0To4) {
    AdManager* ads = make<AdManager>("AdManager", [](AdManager& m) {
        m.Year = 2020;
        m.Month = 1;
        m.Day = 1;
        // EMPTY entries keep the simulated networks out of this test; the five slots cover ids 0
        // to 4, and currentSeqNum tells which one a button asked for.
        m.adSequences.resize(5, AdSequence{{AdNetwork::EMPTY}, AdNetwork::EMPTY, false, true, 0});
    });
    void (Adtesting::*const buttons[])() = {&Adtesting::showAdmobInit, &Adtesting::showorvaneInit,
                                            &Adtesting::showorvaneReward, &Adtesting::showchartboostInit,
                                            &Adtesting::showchartboostreward};
    Adtesting& buttonsOwner = *screen;
    for (int id = 0; id < 5; ++id) {
        (buttonsOwner.*buttons[id])();
        EXPECT_EQ(ads->currentSeqNum, id);
    }
}

TEST_F(AdtestingTest, TheAudienceNetworkButtonsReloadEverythingThenRunTheirWrapper) {
    make<FacebookADS>("FacebookADS", [](FacebookADS& m) {
        m.FacebookBannerId = "test-banner";
        m.FacebookInterstitialId = "test-interstitial";
    });
    const std::size_t atCreation = calls("audience", "load").size();
    newLog();
    screen->hideFacebookBanner();
    EXPECT_EQ(newLog(), std::vector<std::string>{"AdViewTest was destroyed!"});
    // Each access to the FacebookADS instance loads its ads again, so one button press doubles the
    // count taken at creation.
    EXPECT_EQ(calls("audience", "load").size(), 2 * atCreation);
    screen->showFacebookBanner();
    EXPECT_EQ(lastCall("audience", "banner", "load").unit, "test-banner");
}

TEST_F(AdtestingTest, ButtonsDoNothingWithoutTheManagers) {
    screen->showAdmobInit();
    screen->showFacebookInterstitial();
    screen->showFacebookRewarded();
    EXPECT_TRUE(sim.calls().empty());
}

}  // namespace
}  // namespace hp
