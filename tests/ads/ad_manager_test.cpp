/*
 * Runs the ad manager against simulated ad networks and checks which network a request reaches,
 * what is logged and what lands in the player's stored balances. A helper fills in a manager's
 * settings as it is made; a test then calls the manager, lets sim.pump() or a frame deliver the
 * networks' pending events, and compares the recorded calls and log lines. newLog() hands over
 * just the lines since its last call, so many tests call it once beforehand to drop the start-up
 * lines. Paying goes through the events of the networks, so those tests also depend on a live
 * manager listening.
 */
#include <climits>

#include "ads/AdManager.h"
#include "ads_fixture.h"
#include "platform/ads/chartboost.h"
#include "platform/player_prefs.h"

namespace hp {
namespace {

using chartboost::Chartboost;
using N = AdNetwork;

// By default the sequence has no fail-over network and answers its very first request.
AdSequence sequence(std::vector<AdNetwork> rotation, AdNetwork failOver = N::EMPTY, bool skipFirst = false) {
    AdSequence s;
    s.adSequence = std::move(rotation);
    s.failOver = failOver;
    s.skipFirst = skipFirst;
    return s;
}

struct AdManagerTest : testing::AdsFixture {
    AdManager* manager(std::vector<AdSequence> sequences, bool banner = false) {
        return make<AdManager>("AdManager", [&](AdManager& m) {
            m.adSequences = std::move(sequences);
            m.admobBanner = banner;
            m.aSAdmobBannerID = "test-banner";
            m.aSAdmobInterstitialID = "test-interstitial";
            m.aSChartboostID = "test-cb-app";
            m.aSChartboostSignature = "test-cb-signature";
            m.aSOrvaneAdsID = "test-game";
            // A real calendar date in the past: the time check passes and no complaint about the
            // date gets into the log.
            m.Year = 2020;
            m.Month = 1;
            m.Day = 1;
        });
    }
    // Five sequences, with `s` at id 3.
    AdManager* managerWithSequence3(AdSequence s) {
        // The neighbours hold just EMPTY, which shows nothing, so an ad seen in a test can only
        // have come from id 3.
        return manager(
            {sequence({N::EMPTY}), sequence({N::EMPTY}), sequence({N::EMPTY}), std::move(s), sequence({N::EMPTY})});
    }
};

TEST_F(AdManagerTest, SkipFirstIgnoresTheFirstRequestAndDoesNotAdvanceTheRotation) {
    // The skipped request clears isFirst and leaves count at 0. The next one shows entry 0 and
    // moves count to 1; the third takes entry 1, EMPTY, and wraps count to 0. The log gives the
    // position after the move, then the network picked.
    AdManager* ads = managerWithSequence3(sequence({N::ORVANEADS, N::EMPTY}, N::EMPTY, true));
    newLog();
    ads->ShowSequence(3);
    EXPECT_EQ(ads->adSequences[3].count, 0);
    EXPECT_FALSE(ads->adSequences[3].isFirst);
    EXPECT_TRUE(newLog().empty());
    EXPECT_TRUE(calls("video").empty());

    ads->ShowSequence(3);
    EXPECT_EQ(ads->adSequences[3].count, 1);
    EXPECT_EQ(newLog(), (std::vector<std::string>{"1", "ORVANEADS"}));
    EXPECT_EQ(calls("video", "show"), std::vector<std::string>{"interstitial show video"});
    ads->ShowSequence(3);
    EXPECT_EQ(newLog(), (std::vector<std::string>{"0", "EMPTY"}));
}

// Chartboost is initialised by the first request that needs it, not at start-up, so its start line
// falls between the chosen network and the miss.
TEST_F(AdManagerTest, ANetworkThatShowsNothingFallsOverAndAskChartboostToCache) {
    AdManager* ads = managerWithSequence3(sequence({N::CHARTBOOST, N::ADMOBINTERSTITIAL}, N::ORVANEADS));
    sim.pump();  // the interstitial requested at initialisation loads
    newLog();
    ads->ShowSequence(3);
    EXPECT_EQ(newLog(), (std::vector<std::string>{"1", "CHARTBOOST", "Chartboost initialized. key: test-cb-app",
                                                  "Chartboost interstitial not cached."}));
    // Initialising caches one interstitial and one rewarded video; the last cache call comes from
    // the miss, so that a later request can find an ad.
    EXPECT_EQ(calls("chartboost"), (std::vector<std::string>{" initialize test-cb-app", "interstitial cache Default",
                                                             "rewarded cache Default", "interstitial cache Default"}));
    // The fail-over shows its ad within the same request.
    EXPECT_EQ(calls("video", "show"), std::vector<std::string>{"interstitial show video"});

    ads->ShowSequence(3);  // AdMob shows, so no fail-over
    EXPECT_EQ(calls("admob", "show"), std::vector<std::string>{"interstitial show test-interstitial"});
    EXPECT_EQ(calls("video", "show").size(), 1u);
}

// EMPTY is a deliberate pause and not a failed network, so the fail-over stays unused, yet the
// request still counts as the current sequence.
TEST_F(AdManagerTest, AnEmptyEntryShowsNothingAndSkipsTheFailOver) {
    AdManager* ads = managerWithSequence3(sequence({N::EMPTY}, N::ORVANEADS));
    ads->ShowSequence(3);
    EXPECT_TRUE(calls("video").empty());
    EXPECT_EQ(ads->currentSeqNum, 3);
}

// Another try at the same network would miss again and add a further cache request, which the
// count of three rules out.
TEST_F(AdManagerTest, AFailOverLikeTheRotationsNetworkIsNotTriedAgain) {
    AdManager* ads = managerWithSequence3(sequence({N::CHARTBOOST}, N::CHARTBOOST));
    ads->ShowSequence(3);
    EXPECT_EQ(calls("chartboost", "show").size(), 0u);
    EXPECT_EQ(calls("chartboost", "cache").size(), 3u);  // two at initialisation, one for next time
}

// Five sequences make 0 to 4 the valid ids; 5 is the first one past the end. The preset
// currentSeqNum of 2 shows that a refused request does not even record its id.
TEST_F(AdManagerTest, RequestsOutsideTheSequencesOrTheirRotationsChangeNothing) {
    AdManager* ads =
        manager({sequence({N::EMPTY}), sequence({}), sequence({N::EMPTY}), sequence({N::EMPTY}), sequence({N::EMPTY})});
    ads->currentSeqNum = 2;
    newLog();
    for (int id : {7, 5, -1}) {
        ads->ShowSequence(id);
        EXPECT_EQ(ads->currentSeqNum, 2) << id;
    }
    ads->ShowSequence(1);  // a rotation without networks
    EXPECT_TRUE(newLog().empty());
    // The default fail-over looks at the current sequence, so it too has to cope with a number
    // past the end.
    ads->currentSeqNum = 9;
    ads->ShowDefaultFailover(N::EMPTY);
    EXPECT_TRUE(newLog().empty());
}

// In a rotation of two, position 5 lands on entry 1 (5 mod 2), the video, and moving on from there
// gives 0. A plain reset to 0 would have picked EMPTY and left count at 1.
TEST_F(AdManagerTest, APositionOutOfRangeWrapsIntoTheRotation) {
    AdManager* ads = managerWithSequence3(sequence({N::EMPTY, N::ORVANEADS}));
    ads->adSequences[3].count = 5;
    ads->ShowSequence(3);
    EXPECT_EQ(ads->adSequences[3].count, 0);
    EXPECT_EQ(calls("video", "show").size(), 1u);
}

// The change one finished ad must make to each balance under a given currentReward.
struct Payout {
    int currentReward;
    int cash, gold, energy;
};

// Runs the payout test once for each Payout. Balances start above zero, so a payout that replaced
// a balance instead of adding to it would be noticed.
class RewardPayouts : public AdManagerTest, public ::testing::WithParamInterface<Payout> {
protected:
    void SetUp() override {
        PlayerPrefs::setInt("cash", 500);
        PlayerPrefs::setInt("gold", 10);
        PlayerPrefs::setInt("energy", 15);
        // Sequence 4 alternates between the two rewarded networks and has no fail-over, so a miss
        // by Chartboost shows nothing.
        ads = manager({sequence({N::EMPTY}), sequence({N::EMPTY}), sequence({N::EMPTY}), sequence({N::EMPTY}),
                       sequence({N::ORVANEADSREWARDEDVIDEO, N::CHARTBOOSTREWARDEDVIDEO}, N::EMPTY, false)});
        ads->currentReward = GetParam().currentReward;
    }
    // Counts from the starting balances, not from the last check, so times is the total number of
    // ads paid so far.
    void expectPaid(int times) const {
        const Payout& p = GetParam();
        EXPECT_EQ(PlayerPrefs::getInt("cash"), 500 + times * p.cash);
        EXPECT_EQ(PlayerPrefs::getInt("gold"), 10 + times * p.gold);
        EXPECT_EQ(PlayerPrefs::getInt("energy"), 15 + times * p.energy);
    }
    AdManager* ads = nullptr;
};

TEST_P(RewardPayouts, FromTheVideoServicesFinishedResultAndFromChartboost) {
    ads->ShowSequence(4);  // the video service's rewarded video
    closeAd();
    sim.pump();
    // This is the last line for every parameter, so the payout logs nothing after it, even when
    // the reward is unknown.
    EXPECT_EQ(newLog().back(), "Ad Finished. Rewarding player...");
    expectPaid(1);

    ads->ShowSequence(4);  // Chartboost: nothing cached yet
    // Delivers the ad that the miss asked Chartboost to cache; without this the fourth request
    // would find nothing either.
    sim.pump();
    ads->ShowSequence(4);  // the video again
    closeAd();
    ads->ShowSequence(4);  // Chartboost, cached now
    closeAd();
    sim.pump();
    // Two videos and one Chartboost ad have paid, the miss has not. With reward 1, cash is 500 + 3
    // * 200 = 1100.
    expectPaid(3);
}

// Rewards 1, 2 and 3 pay 200 cash, 1 gold and 5 energy. The values on either side, 0 and 4, must
// pay nothing.
INSTANTIATE_TEST_SUITE_P(ByCurrentReward, RewardPayouts,
                         ::testing::Values(Payout{1, 200, 0, 0}, Payout{2, 0, 1, 0}, Payout{3, 0, 0, 5},
                                           Payout{0, 0, 0, 0}, Payout{4, 0, 0, 0}));

// Hands the results straight to the callback, with no ad on screen.
TEST_F(AdManagerTest, SkippedAndFailedVideosPayNothing) {
    AdManager* ads = manager({});
    ads->currentReward = 1;
    newLog();
    ads->AdCallbackhandler(videoads::ShowResult::skipped);
    ads->AdCallbackhandler(videoads::ShowResult::failed);
    EXPECT_EQ(newLog(), (std::vector<std::string>{"Ad skipped. Son, I am dissapointed in you",
                                                  "I swear this has never happened to me before"}));
    // Stricter than a balance of zero: the key must not have been written at all.
    EXPECT_FALSE(PlayerPrefs::hasKey("cash"));

    set("video", "rewarded", R"({"ready": false})");
    EXPECT_FALSE(ads->ShowOrvaneRewardedVideo(AdManager::rewardedVideoZone));
    EXPECT_FALSE(ads->IsRewardedReady());
}

// Adding 200 would pass INT_MAX by 100, and signed overflow is undefined, so the balance has to be
// capped. The amount of 1 in the event is not what gets paid; currentReward decides.
TEST_F(AdManagerTest, APayoutStopsAtTheLargestBalance) {
    AdManager* ads = manager({});
    PlayerPrefs::setInt("cash", INT_MAX - 100);
    ads->currentReward = 1;
    Chartboost::didCompleteRewardedVideo().invoke("Default", 1);
    EXPECT_EQ(PlayerPrefs::getInt("cash"), INT_MAX);
}

// The event fires before the frame that removes the copy, so both managers exist at that moment
// and still only one gold is paid.
TEST_F(AdManagerTest, ALaterCopyIsDestroyedAndNeverPaysASecondTime) {
    AdManager* first = manager({});
    first->currentReward = 2;
    AdManager* copy = manager({});
    copy->currentReward = 2;
    Chartboost::didCompleteRewardedVideo().invoke("Default", 1);
    EXPECT_EQ(PlayerPrefs::getInt("gold"), 1);
    EXPECT_EQ(AdManager::Instance(), first);
    // The reference turns false once its object is destroyed, which the raw pointer could not
    // tell.
    const Ref<AdManager> copyRef(copy);
    frames(1);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(first->gameObject()->scene(), &engine.scenes().persistent());
    // The copy must not have requested an interstitial of its own.
    EXPECT_EQ(calls("admob", "load").size(), 1u);
}

// The configured id is copied once. Changing the source afterwards has no effect, although both
// Instance() and the first tick go through initialize and log it.
TEST_F(AdManagerTest, InitialisesOnceButLogsEveryAccess) {
    AdManager* ads = manager({});
    EXPECT_EQ(ads->admobInterstitialID, "test-interstitial");
    ads->aSAdmobInterstitialID = "changed";
    newLog();
    EXPECT_EQ(AdManager::Instance(), ads);
    frames(1);  // the first tick initialises again
    EXPECT_EQ(newLog(), (std::vector<std::string>{"initialize called...", "initialize called...",
                                                  "HandleInterstitialLoaded event received."}));
    EXPECT_EQ(ads->admobInterstitialID, "test-interstitial");
    EXPECT_EQ(calls("admob", "load"), std::vector<std::string>{"interstitial load test-interstitial"});
}

// Callers must expect null, since asking for the instance does not create a manager.
TEST_F(AdManagerTest, InstanceIsAbsentWithoutAManager) { EXPECT_EQ(AdManager::Instance(), nullptr); }

TEST_F(AdManagerTest, TheBannerFollowsShowAndHideOnlyWhenConfigured) {
    AdManager* without = manager({});
    without->ShowBanner();
    without->HideBanner();
    EXPECT_TRUE(calls("admob", "show").empty());
    EXPECT_TRUE(sim.visibleBanners().empty());
    // The first manager has to be gone before the next is made, or the new one would be the later
    // copy and be destroyed.
    destroy(without->gameObject());
    frames(1);

    AdManager* ads = make<AdManager>("Banner", [](AdManager& m) {
        m.admobBanner = true;
        m.admobBannerSize = BannerSize::Leaderboard;
        m.admobBannerPosition = mobileads::AdPosition::bottom;
        m.aSAdmobBannerID = "test-banner";
    });
    const AdCall load = lastCall("admob", "banner", "load");
    EXPECT_EQ(load.unit, "test-banner");
    EXPECT_EQ(load.detail["size"], "leaderboard");
    EXPECT_EQ(load.detail["position"], "bottom");
    // The loaded banner appears by itself, without a call to ShowBanner().
    sim.pump();
    ASSERT_EQ(sim.visibleBanners().size(), 1u);
    ads->HideBanner();
    EXPECT_TRUE(sim.visibleBanners().empty());
    ads->ShowBanner();
    EXPECT_EQ(sim.visibleBanners().size(), 1u);
}

// The banner counts as initialised although no view was made, so ShowBanner() has to cope with a
// null bannerView. The interstitial is still requested.
TEST_F(AdManagerTest, ABannerSizeOutsideTheSdksRequestsNothing) {
    AdManager* ads = make<AdManager>("Banner", [](AdManager& m) {
        m.admobBanner = true;
        m.admobBannerSize = static_cast<BannerSize>(9);
    });
    EXPECT_TRUE(ads->initAdmobBanner);
    EXPECT_EQ(ads->adMob.bannerView, nullptr);
    ads->ShowBanner();
    EXPECT_EQ(calls("admob", "load"), std::vector<std::string>{"interstitial load "});
}

TEST_F(AdManagerTest, ReleaseDateDecidesTheTimeCheck) {
    struct Case {
        int year, month, day;
        bool due;
        bool logged;
    };
    for (const Case& c :
         {Case{2000, 1, 1, true, false}, Case{2999, 12, 31, false, false}, Case{2021, 2, 30, true, true}}) {
        // A new engine for each case, so that the manager of the case before does not make this
        // one a later copy.
        Engine local;
        AdManager* ads = make<AdManager>("AdManager", [&](AdManager& m) {
            m.Year = c.year;
            m.Month = c.month;
            m.Day = c.day;
        });
        // Drops earlier lines, so a complaint about the date must come from the first frame or the
        // check. 30 February is no calendar date: it is reported and then treated as already due.
        newLog();
        local.frame(frameTime);
        EXPECT_EQ(ads->ShowAdsForTimeCheck(), c.due) << c.year;
        bool logged = false;
        for (const std::string& line : newLog())
            logged = logged || line.rfind("AdManager: the release date is", 0) == 0;
        EXPECT_EQ(logged, c.logged) << c.year;
    }
}

// Either network is enough. The video service counts only after its initialisation, and Chartboost
// only once the pump has delivered its cached video.
TEST_F(AdManagerTest, RewardedReadinessAsksTheVideoServiceThenChartboost) {
    AdManager* ads = manager({});
    EXPECT_FALSE(ads->IsRewardedReady());
    ads->initializeOrvaneAds();
    EXPECT_TRUE(ads->IsRewardedReady());
    set("video", "rewarded", R"({"ready": false})");
    EXPECT_FALSE(ads->IsRewardedReady());
    ads->initializeChartboost();
    sim.pump();
    EXPECT_TRUE(ads->IsRewardedReady());
}

}  // namespace
}  // namespace hp
