/*
 * Tests the AdMob wrapper alone, with no manager around it, against the simulated network. A
 * request's outcome is settled when it is made but reaches the wrapper at the next sim.pump(),
 * where a failed interstitial load at once asks for another. One pump therefore means one failure
 * while filling is off, and the tests count pumps to reach exact failure totals. Banners share the
 * event delivery but have no retry.
 */
#include "ads/AdMob.h"
#include "ads_fixture.h"
#include "platform/player_prefs.h"

namespace hp {
namespace {

struct AdMobTest : testing::AdsFixture {
    AdMob adMob;

    // Counts loads of every AdMob kind, so it is right only in tests that request no banner.
    std::size_t interstitialLoads() const { return calls("admob", "load").size(); }
    // Each pump delivers one failure, and the retry it causes waits for the next pump. Filling
    // must be off and a load pending.
    void failLoads(int n) {
        for (int i = 0; i < n; ++i) sim.pump();
    }
};

TEST_F(AdMobTest, StopsInterstitialsAfterThe21stFailedLoad) {
    set("admob", "interstitial", R"({"fill": false, "error": "No fill"})");
    adMob.RequestInterstitial("test-interstitial");
    sim.pump();
    EXPECT_EQ(newLog(), (std::vector<std::string>{"HandleInterstitialFailedToLoad event received with message: No fill",
                                                  "AdFailedToLoadEventArgs: No fill"}));
    // One failure came from the pump above, so these 19 make 20, still within the limit. The next
    // one is the 21st and stops the retries.
    failLoads(19);
    EXPECT_FALSE(adMob.interstitialStopped);
    failLoads(1);
    EXPECT_TRUE(adMob.interstitialStopped);
    EXPECT_EQ(adMob.interstitialFailedCounter, 21);
    failLoads(10);
    // The first request and 20 retries; the 21st failure causes no new load, however often the
    // simulation is pumped.
    EXPECT_EQ(interstitialLoads(), 21u);

    set("admob", "interstitial", R"({"fill": true})");
    newLog();
    // The stop outlasts the network's recovery: filling is on again, but the wrapper still
    // refuses.
    EXPECT_FALSE(adMob.ShowInterstitial());
    EXPECT_EQ(newLog(), std::vector<std::string>{"Interstitial already showed"});
}

TEST_F(AdMobTest, ASuccessInBetweenDoesNotResetTheFailureCount) {
    set("admob", "interstitial", R"({"fill": false})");
    adMob.RequestInterstitial("test-interstitial");
    failLoads(10);
    set("admob", "interstitial", R"({"fill": true})");
    // This load was requested while filling was off, so it still fails; only its retry sees the
    // new setting.
    failLoads(1);  // the eleventh failure; its retry fills
    sim.pump();
    ASSERT_EQ(adMob.interstitialFailedCounter, 11);
    ASSERT_TRUE(adMob.ShowInterstitial());
    set("admob", "interstitial", R"({"fill": false})");
    closeAd();
    sim.pump();  // the close reloads
    // Nine more bring the count from 11 to 20, so the stop is again due at the 21st failure in
    // total, not the 21st in a row.
    failLoads(9);
    EXPECT_FALSE(adMob.interstitialStopped);
    failLoads(1);
    EXPECT_TRUE(adMob.interstitialStopped);
    failLoads(3);
    // 21 failed loads and the one that filled.
    EXPECT_EQ(interstitialLoads(), 22u);
    EXPECT_FALSE(adMob.ShowInterstitial());
}

TEST_F(AdMobTest, ShowsOnceUntilTheCloseHasReloaded) {
    adMob.RequestInterstitial("test-interstitial");
    newLog();
    EXPECT_FALSE(adMob.ShowInterstitial());
    EXPECT_EQ(newLog(), std::vector<std::string>{"Interstitial is not ready yet."});
    sim.pump();
    EXPECT_TRUE(adMob.ShowInterstitial());
    EXPECT_FALSE(adMob.ShowInterstitial());
    sim.pump();
    sim.act(AdAction::click);
    sim.pump();
    closeAd();
    newLog();
    sim.pump();
    EXPECT_EQ(newLog(), (std::vector<std::string>{"HandleInterstitialClosing event received",
                                                  "HandleInterstitialClosed event received"}));
    EXPECT_FALSE(adMob.interstitialShowed);
    // The close has only just requested the new interstitial. It is no longer marked as shown, but
    // it becomes ready at the next pump.
    EXPECT_FALSE(adMob.ShowInterstitial());
    sim.pump();
    EXPECT_TRUE(adMob.ShowInterstitial());
    EXPECT_EQ(interstitialLoads(), 2u);
}

// Opening and leaving both wait for the same pump and arrive in the order they happened.
TEST_F(AdMobTest, LogsOpeningAndLeavingOfAnInterstitial) {
    adMob.RequestInterstitial("test-interstitial");
    sim.pump();
    adMob.ShowInterstitial();
    sim.act(AdAction::click);
    newLog();
    sim.pump();
    EXPECT_EQ(newLog(), (std::vector<std::string>{"HandleInterstitialOpened event received",
                                                  "HandleInterstitialLeftApplication event received"}));
}

// ShowInterstitial() must cope with there being no interstitial object yet.
TEST_F(AdMobTest, WithoutARequestedInterstitialNothingIsReady) {
    EXPECT_FALSE(adMob.ShowInterstitial());
    EXPECT_EQ(newLog(), std::vector<std::string>{"Interstitial is not ready yet."});
}

TEST_F(AdMobTest, BannerEventsAreLoggedAndAFailedBannerIsNotRetried) {
    adMob.RequestBanner("test-banner", mobileads::AdSize::banner, mobileads::AdPosition::top);
    sim.pump();
    sim.clickBanner(0);
    sim.pump();
    EXPECT_EQ(newLog(), (std::vector<std::string>{"HandleAdLoaded event received.", "HandleAdOpened event received",
                                                  "HandleAdLeftApplication event received",
                                                  "HandleAdClosing event received", "HandleAdClosed event received"}));

    set("admob", "banner", R"({"fill": false, "error": "Offline"})");
    AdMob other;
    other.RequestBanner("test-banner", mobileads::AdSize::banner, mobileads::AdPosition::top);
    // Three pumps leave room for a retry to show up; the total of two loads is one for each
    // wrapper's banner.
    for (int i = 0; i < 3; ++i) sim.pump();
    EXPECT_EQ(newLog(), std::vector<std::string>{"HandleFailedToReceiveAd event received with message: Offline"});
    EXPECT_EQ(calls("admob", "load").size(), 2u);
}

TEST_F(AdMobTest, EveryRequestCarriesTheNonPersonalisedFlagFromTheProfile) {
    struct Case {
        std::optional<int> gdpr;
        const char* npa;
    };
    // Only a stored 1 asks for non-personalised ads. A missing value, 0 and 2 all send "0".
    for (const Case& c : {Case{std::nullopt, "0"}, Case{1, "1"}, Case{2, "0"}, Case{0, "0"}}) {
        // Each case has its own engine and simulation, so the calls recorded are just its own
        // banner and interstitial requests.
        Engine local;
        if (c.gdpr) PlayerPrefs::setInt("AdmobGdpr", *c.gdpr);
        AdSimulation& s = local.service<AdSimulation>();
        AdMob wrapper;
        wrapper.RequestBanner("test-banner", mobileads::AdSize::banner, mobileads::AdPosition::top);
        wrapper.RequestInterstitial("test-interstitial");
        ASSERT_EQ(s.calls().size(), 2u);
        for (const AdCall& call : s.calls())
            EXPECT_EQ(call.detail["extras"], (Json{{"npa", c.npa}})) << call.kind << " " << c.gdpr.value_or(-1);
    }
}

}  // namespace
}  // namespace hp
