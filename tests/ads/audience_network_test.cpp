/*
 * Runs the two Audience Network managers against the simulated SDK and pins down how they differ.
 * FBManager loads when created, retries on a one-second timer while an ad is missing, and hands
 * over to an AdManager sequence when it has none to show. FacebookADS has no such timer and loads
 * again whenever its instance is fetched. A full-screen show acts at once, but load, impression,
 * click and close callbacks arrive in later frames, so the tests run frames(2) before they read
 * flags or logs.
 */
#include "ads/AdManager.h"
#include "ads/FBManager.h"
#include "ads/FacebookADS.h"
#include "ads_fixture.h"
#include "platform/player_prefs.h"

namespace hp {
namespace {

using audience::AdPosition;

struct FBManagerTest : testing::AdsFixture {
    // The object's name becomes part of the interstitial unit, so the recorded calls of two
    // managers can be told apart.
    FBManager* fb(bool rewarded = true, const char* name = "FBManager") {
        return make<FBManager>(name, [&](FBManager& m) {
            m.BannerID = "test-fb-banner";
            m.InitID = std::string("test-fb-interstitial-") + name;
            m.RewardedID = "test-fb-rewarded";
            m.isRewardedUsed = rewarded;
            m.Year = 2020;
            m.Month = 1;
            m.Day = 1;
        });
    }
    // Sequence 0 shows the video-ad service's video, 3 its rewarded video.
    AdManager* adManager() {
        return make<AdManager>("AdManager", [](AdManager& m) {
            m.Year = 2020;
            m.Month = 1;
            m.Day = 1;
            for (int id = 0; id < 5; ++id) {
                AdSequence s;
                // The hand-over test expects a video on the very first request of a sequence, so
                // that request must not be skipped.
                s.skipFirst = false;
                s.adSequence = {id == 3 ? AdNetwork::ORVANEADSREWARDEDVIDEO : AdNetwork::ORVANEADS};
                m.adSequences.push_back(s);
            }
        });
    }
    std::size_t loads(const char* kind) const {
        std::size_t n = 0;
        for (const AdCall& c : sim.calls()) n += c.network == "audience" && c.op == "load" && c.kind == kind;
        return n;
    }
};

TEST_F(FBManagerTest, WithNothingLoadedHandsOverToSequence0Or3AndGoesOnLoading) {
    set("audience", "interstitial", R"({"fill": false})");
    set("audience", "rewarded", R"({"fill": false})");
    AdManager* ads = adManager();
    FBManager* manager = fb();
    frames(2);
    ASSERT_FALSE(manager->isLoaded);

    manager->ShowInterstitial();
    EXPECT_EQ(ads->currentSeqNum, 0);
    EXPECT_EQ(lastCall("video", "interstitial", "show").unit, "video");
    manager->ShowRewardedVideo();
    EXPECT_EQ(ads->currentSeqNum, 3);
    EXPECT_EQ(lastCall("video", "rewarded", "show").unit, "rewardedVideo");
    EXPECT_TRUE(calls("audience", "show").empty());

    frames(60);
    // The 62 frames so far make about 1.03 s of game time: enough for the load at creation and one
    // retry of each kind.
    EXPECT_EQ(loads("interstitial"), 2u);
    EXPECT_EQ(loads("rewarded"), 2u);
}

TEST_F(FBManagerTest, WithRewardedVideosOffNothingHappens) {
    AdManager* ads = adManager();
    FBManager* manager = fb(false);
    // A hand-over would write 0 or 3 here, so a 2 that survives shows that no sequence was
    // requested.
    ads->currentSeqNum = 2;
    manager->ShowRewardedVideo();
    frames(120);
    EXPECT_EQ(ads->currentSeqNum, 2);
    EXPECT_EQ(loads("rewarded"), 0u);
}

TEST_F(FBManagerTest, AFlagSetByHandWithoutAnAdShowsNothing) {
    FBManager* manager = fb(false);
    manager->isRewardedUsed = true;
    manager->isLoadedRewarded = true;
    manager->ShowRewardedVideo();
    EXPECT_FALSE(manager->isLoadedRewarded);
    EXPECT_EQ(sim.showing(), nullptr);
}

TEST_F(FBManagerTest, ReloadsOncePerSecondOfScaledTimeWhileNotLoaded) {
    set("audience", "interstitial", R"({"fill": false})");
    FBManager* manager = fb(false);
    // Four quarter-second frames add up to exactly 1.0 s and bring no retry yet; the fifth frame
    // does. Five more frames bring one further load, not two.
    frames(4, 0.25f);
    EXPECT_EQ(loads("interstitial"), 1u);
    frames(1, 0.25f);
    EXPECT_EQ(loads("interstitial"), 2u);
    frames(5, 0.25f);
    EXPECT_EQ(loads("interstitial"), 3u);

    // The retry timer runs on scaled time: these 40 frames would be 10 s, yet at scale 0 not one
    // load is added.
    engine.clock().timeScale = 0;
    frames(40, 0.25f);
    EXPECT_EQ(loads("interstitial"), 3u);
    engine.clock().timeScale = 1;

    set("audience", "interstitial", R"({"fill": true})");
    // Two seconds leave room for a retry and for its callback to set isLoaded. After that the
    // count must stand still, even over the 5 s that follow.
    frames(8, 0.25f);
    EXPECT_TRUE(manager->isLoaded);
    const std::size_t loaded = loads("interstitial");
    frames(20, 0.25f);
    EXPECT_EQ(loads("interstitial"), loaded);
}

TEST_F(FBManagerTest, InterstitialCallbacksLogAndKeepTheFlags) {
    FBManager* manager = fb(false);
    frames(2);
    EXPECT_EQ(newLog(), std::vector<std::string>{"Interstitial ad loaded."});
    EXPECT_TRUE(manager->isLoaded);

    engine.clock().timeScale = 0;  // as on the panels that show ads: no reload while it plays
    manager->ShowInterstitial();
    EXPECT_FALSE(manager->isLoaded);
    sim.act(AdAction::click);
    closeAd();
    frames(2);
    EXPECT_EQ(newLog(), (std::vector<std::string>{"Interstitial ad logged impression.", "Interstitial ad clicked.",
                                                  "Interstitial ad did close."}));
    EXPECT_TRUE(manager->didClose);
    // The close handler disposes the ad that was shown. The field still points to it because the
    // stopped clock kept the timer from loading a replacement.
    EXPECT_TRUE(manager->interstitialAd->isDisposed());

    set("audience", "interstitial", R"({"fill": false, "error": "No fill"})");
    // Called by hand because the timer cannot fire while the time scale is 0.
    manager->LoadInterstitial();
    frames(2);
    EXPECT_EQ(newLog(), std::vector<std::string>{"Interstitial ad failed to load with error: No fill"});
}

TEST_F(FBManagerTest, AnActivityDestroyedBeforeItsCloseTellsTheGameToResume) {
    FBManager* manager = fb();
    frames(2);
    manager->ShowInterstitial();
    sim.act(AdAction::destroy);
    manager->ShowRewardedVideo();
    sim.act(AdAction::destroy);
    // Drops only the lines about loading. The callbacks of both shows and both destroyed
    // activities are still waiting for a frame, so their lines come after this mark.
    newLog();
    frames(2);
    EXPECT_EQ(newLog(), (std::vector<std::string>{"Interstitial ad logged impression.",
                                                  "Interstitial activity destroyed without being closed first.",
                                                  "Game should resume.", "RewardedVideo ad logged impression.",
                                                  "Rewarded video activity destroyed without being closed first.",
                                                  "Game should resume. User should not get a reward."}));
}

TEST_F(FBManagerTest, RewardedVideoCallbacksLogTheServersVerdictAndPayNothing) {
    struct Case {
        const char* result;
        AdAction ending;
        std::vector<std::string> log;
    };
    for (const Case& c :
         {Case{"finished", AdAction::close, {"Rewarded video ad validated by server", "Rewarded video ad did close."}},
          Case{"failed",
               AdAction::close,
               {"Rewarded video ad not validated, or no response from server", "Rewarded video ad did close."}},
          Case{"finished", AdAction::skip, {"Rewarded video ad did close."}}}) {
        // Each case gets an engine of its own, with its own simulation. fb() and frames() follow
        // Engine::current(), but the fixture's sim belongs to the outer engine, so the ad is
        // driven through local's service instead.
        Engine local;
        local.service<AdSimulation>().configure("audience", "rewarded", Json{{"result", c.result}});
        FBManager* manager = fb();
        frames(2);
        ASSERT_TRUE(manager->isLoadedRewarded);
        manager->ShowRewardedVideo();
        frames(2);
        // Only the cases that close the ad play it through first. The skipped one ends early and
        // logs no verdict, although its configured result is "finished".
        if (c.ending == AdAction::close) testing::playToEnd(local);
        newLog();
        local.service<AdSimulation>().act(c.ending);
        frames(2);
        EXPECT_EQ(newLog(), c.log) << c.result;
        EXPECT_TRUE(manager->didCloseRewarded);
        EXPECT_FALSE(PlayerPrefs::hasKey("cash"));
    }
}

TEST_F(FBManagerTest, ClosingAnInterstitialAlreadyReplacedDisposesOnlyTheClosedOne) {
    FBManager* manager = fb(false);
    frames(2);
    manager->ShowInterstitial();
    // 1.5 s pass: one retry falls due and its load completes, and from then on the timer has
    // nothing to do. That is why exactly two loads are expected.
    frames(6, 0.25f);  // a second passes: the manager loads a new one meanwhile
    ASSERT_EQ(loads("interstitial"), 2u);
    ASSERT_TRUE(manager->isLoaded);
    newLog();
    closeAd();
    frames(2);
    EXPECT_EQ(newLog(), std::vector<std::string>{"Interstitial ad did close."});
    EXPECT_TRUE(manager->didClose);
    EXPECT_TRUE(manager->isLoaded);
    // The field already holds the replacement. If the close handler disposed whatever the field
    // points to, instead of the ad that was closed, the next show would have nothing to present.
    EXPECT_FALSE(manager->interstitialAd->isDisposed());
    manager->ShowInterstitial();
    EXPECT_NE(sim.showing(), nullptr);
}

TEST_F(FBManagerTest, BannerShowsAtItsPositionOnceLoadedAndHidingAlwaysLogs) {
    FBManager* manager = fb(false);
    manager->HideBanner();
    EXPECT_EQ(newLog(), std::vector<std::string>{"AdViewTest was destroyed!"});

    manager->ShowBanner(AdPosition::bottom);
    EXPECT_TRUE(sim.visibleBanners().empty());
    frames(2);
    ASSERT_EQ(sim.visibleBanners().size(), 1u);
    EXPECT_EQ(sim.visibleBanners()[0].anchor, "bottom");
    EXPECT_EQ(sim.visibleBanners()[0].height, 50);
    // Gives the first banner time to log its impression; the second one is hidden too early for
    // that, so the final count is 1.
    frames(2);
    sim.clickBanner(0);
    frames(2);
    manager->ShowBanner(AdPosition::top);  // replaces the first
    frames(2);
    ASSERT_EQ(sim.visibleBanners().size(), 1u);
    EXPECT_EQ(sim.visibleBanners()[0].anchor, "top");
    manager->HideBanner();
    EXPECT_TRUE(sim.visibleBanners().empty());

    set("audience", "banner", R"({"fill": false, "error": "Offline"})");
    manager->ShowBanner(AdPosition::top);
    frames(2);
    const std::vector<std::string> log = newLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Banner logged impression."), 1);  // the second was hidden first
    EXPECT_EQ(std::count(log.begin(), log.end(), "Banner clicked."), 1);
    EXPECT_EQ(log.back(), "Banner failed to load with error: Offline");
    // One dispose for the banner that was replaced and one for the banner that was hidden. The
    // first HideBanner had nothing to dispose, and the banner that failed to load is not disposed
    // either.
    EXPECT_EQ(calls("audience", "dispose").size(), 2u);
}

// Both managers load on their own from creation. Instance() returns the first until frames run,
// then the second, and the first still completes its load. Destroying the second disposes its own
// interstitial and leaves the first one's alone.
TEST_F(FBManagerTest, ASecondManagerKeepsLoadingAndBecomesTheInstanceAtItsFirstTick) {
    FBManager* first = fb(false, "First");
    FBManager* second = fb(false, "Second");
    EXPECT_EQ(FBManager::Instance(), first);
    EXPECT_EQ(first->gameObject()->scene(), &engine.scenes().persistent());
    EXPECT_EQ(calls("audience", "load"), (std::vector<std::string>{"interstitial load test-fb-interstitial-First",
                                                                   "interstitial load test-fb-interstitial-Second"}));
    frames(2);
    EXPECT_EQ(FBManager::Instance(), second);
    EXPECT_TRUE(first->isLoaded);
    EXPECT_TRUE(second->isLoaded);
    destroy(second->gameObject());
    frames(1);
    EXPECT_EQ(calls("audience", "dispose"),
              std::vector<std::string>{"interstitial dispose test-fb-interstitial-Second"});
}

struct FacebookADSTest : testing::AdsFixture {
    FacebookADS* facebook(bool banner) {
        return make<FacebookADS>("FacebookADS", [&](FacebookADS& m) {
            m.FacebookBannerId = "test-fb-banner";
            m.FacebookInterstitialId = "test-fb-interstitial";
            m.FacebookBannerShow = banner;
            m._FacebookBannerPosition = AdPosition::bottom;
        });
    }
};

TEST_F(FacebookADSTest, LoadsEverythingAtCreationAndAgainOnEveryAccess) {
    FacebookADS* manager = facebook(true);
    // The interstitial and the rewarded video are both requested with FacebookInterstitialId.
    const std::vector<std::string> all{"banner load test-fb-banner", "interstitial load test-fb-interstitial",
                                       "rewarded load test-fb-interstitial"};
    EXPECT_EQ(calls("audience", "load"), all);
    EXPECT_EQ(FacebookADS::Instance(), manager);
    // Three loads come from creation and three from the Instance() call just above, so even a
    // check that only reads the instance changes the count. The 120 frames add none.
    EXPECT_EQ(calls("audience", "load").size(), 6u);
    frames(120);
    EXPECT_EQ(calls("audience", "load").size(), 6u);
}

TEST_F(FacebookADSTest, TheBannerShowsAt100ThenAtItsPosition) {
    FacebookADS* manager = facebook(true);
    frames(2);
    EXPECT_EQ(lastCall("audience", "banner", "show").detail, (Json{{"position", "bottom"}}));
    EXPECT_EQ(calls("audience", "show").size(), 2u);
    // The call just before the newest one: the banner is first shown at y 100, then again at its
    // configured position.
    EXPECT_EQ(sim.calls()[sim.calls().size() - 2].detail, (Json{{"y", 100.0}}));
    ASSERT_EQ(sim.visibleBanners().size(), 1u);
    EXPECT_EQ(sim.visibleBanners()[0].anchor, "bottom");
    EXPECT_EQ(manager->currentScreenOrientation, "landscape");
    EXPECT_EQ(manager->currentAdViewPosition, AdPosition::custom);
    newLog();
    manager->Facebook_distroy_Ads_Banner();
    EXPECT_TRUE(sim.visibleBanners().empty());
    EXPECT_EQ(newLog(), std::vector<std::string>{"AdViewTest was destroyed!"});
}

TEST_F(FacebookADSTest, FailuresOnlyLog) {
    FacebookADS* manager = facebook(false);
    frames(2);
    ASSERT_TRUE(manager->isLoaded);
    ASSERT_TRUE(manager->isLoadedrewarded);
    set("audience", "interstitial", R"({"fill": false, "error": "No fill"})");
    set("audience", "rewarded", R"({"fill": false, "error": "No fill"})");
    newLog();
    manager->initialize();
    frames(2);
    EXPECT_EQ(newLog(), (std::vector<std::string>{"Interstitial ad failed to load with error: No fill",
                                                  "RewardedVideo ad failed to load with error: No fill"}));
    // Both flags were set by the earlier successful loads. A failed load logs its error but does
    // not clear them.
    EXPECT_TRUE(manager->isLoaded);
    EXPECT_TRUE(manager->isLoadedrewarded);
}

TEST_F(FacebookADSTest, ShowsAndReloadsItsInterstitialButNeverItsRewardedVideo) {
    FacebookADS* manager = facebook(false);
    frames(2);
    manager->Facebook_Show_Ads_Rewarded();
    EXPECT_EQ(sim.showing(), nullptr);
    EXPECT_TRUE(manager->isLoadedrewarded);
    manager->Facebook_Interstitial_Ads_Show();
    ASSERT_NE(sim.showing(), nullptr);
    EXPECT_EQ(sim.showing()->kind, "interstitial");
    EXPECT_FALSE(manager->isLoaded);
    frames(2);
    EXPECT_TRUE(manager->isLoaded);  // the reload after the show
    // Without a banner a round of loading is two calls, interstitial and rewarded: one round at
    // creation and one after the show.
    EXPECT_EQ(calls("audience", "load").size(), 4u);
}

TEST_F(FacebookADSTest, ALaterCopyDestroysItself) {
    FacebookADS* first = facebook(false);
    FacebookADS* copy = facebook(false);
    const Ref<FacebookADS> copyRef(copy);
    frames(1);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(FacebookADS::Instance(), first);
    // Two loads come from the first manager's creation and two from the Instance() call above. The
    // copy therefore made none before it was destroyed.
    EXPECT_EQ(calls("audience", "load").size(), 4u);
}

}  // namespace
}  // namespace hp
