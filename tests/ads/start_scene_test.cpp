/*
 * Checks the advertising setup the game ships, not values made up for a test. The fixture cuts the
 * ad objects and the sections out of the shipped Start.json, writes them into a temporary asset
 * folder beside an empty MainMenu, and loads scene 0. The tests then read the managers' designer
 * values, request sequences as the game would, and reload the scene.
 */
#include <fstream>

#include "ads/AdManager.h"
#include "ads/FBManager.h"
#include "ads/FacebookADS.h"
#include "ads_fixture.h"
#include "platform/player_prefs.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

// The start scene's advertising objects and "ads" section, as the game ships them.
struct StartSceneAds : testing::AdsFixture {
    testing::TempAssets assets;

    StartSceneAds() {
        std::ifstream in(std::string(HP_ASSET_DIR) + "/scenes/Start.json");
        const Json shipped = Json::parse(in);
        Json objects = Json::array();
        // The rest of the scene is left out, so only the ad managers are created.
        for (const Json& object : shipped.at("objects"))
            if (object.at("name") == "AdManager" || object.at("name") == "FBManager" ||
                object.at("name") == "FacebookADS")
                objects.push_back(object);
        // The sections are copied whole; the simulated ad outcomes, such as AdMob's delay of 1 s,
        // come from them.
        const Json start{{"scene", "Start"}, {"buildIndex", 0}, {"objects", objects}, {"sections", shipped.at("sections")}};
        assets.buildList(R"(["Start", "MainMenu"])");
        assets.scene("Start", start.dump());
        assets.scene("MainMenu", R"({"scene": "MainMenu", "objects": []})");
        engine.scenes().setAssetDirectory(assets.dir());
        engine.scenes().loadNow(0, engine);
    }
};

bool isRewarded(AdNetwork n) {
    return n == AdNetwork::ORVANEADSREWARDEDVIDEO || n == AdNetwork::CHARTBOOSTREWARDEDVIDEO;
}

TEST_F(StartSceneAds, HoldsThePersistentManagersWithFiveSequencesAndTestIdentifiers) {
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->gameObject()->scene(), &engine.scenes().persistent());
    ASSERT_EQ(ads->adSequences.size(), 5u);
    for (const AdSequence& s : ads->adSequences) EXPECT_FALSE(s.adSequence.empty());
    const AdSequence& rewarded = ads->adSequences[4];
    // The rewarded sequence must answer its first request, and its fail-over must be a rewarded
    // video too, or a player could be sent to an ad that pays nothing.
    EXPECT_FALSE(rewarded.skipFirst);
    EXPECT_TRUE(isRewarded(rewarded.failOver));
    for (AdNetwork n : rewarded.adSequence) EXPECT_TRUE(isRewarded(n));
    // rfind with position 0 can match only at the start, so this is a prefix check.
    for (const std::string* id : {&ads->admobBannerID, &ads->admobInterstitialID, &ads->chartboostID,
                                  &ads->chartboostSignature, &ads->orvaneAdsID})
        EXPECT_EQ(id->rfind("test-", 0), 0u) << *id;

    FBManager* fb = FBManager::Instance();
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->gameObject()->scene(), &engine.scenes().persistent());
    EXPECT_TRUE(fb->isRewardedUsed);
    EXPECT_NE(FacebookADS::Instance(), nullptr);
    EXPECT_FLOAT_EQ(sim.outcome("admob", "interstitial").delay, 1.0f);
    for (const std::string& line : newLog()) EXPECT_EQ(line.find("section is ignored"), std::string::npos) << line;
}

TEST_F(StartSceneAds, ServesTheTriggerPointsAfterTheMenuHasLoaded) {
    engine.scenes().loadNow(1, engine);
    // 180 frames are 3 s, well past the interstitial's 1 s delay, so the ads are ready when the
    // sequences ask for them.
    frames(180);
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    ads->ShowSequence(0);  // the first level start of a run shows nothing
    EXPECT_EQ(sim.showing(), nullptr);
    ads->ShowSequence(0);
    ASSERT_NE(sim.showing(), nullptr);
    EXPECT_EQ(sim.showing()->network, "admob");
    closeAd();
    frames(1);

    ads->currentReward = 1;
    ads->ShowSequence(4);
    ASSERT_NE(sim.showing(), nullptr);
    EXPECT_EQ(sim.showing()->kind, "rewarded");
    closeAd();
    frames(1);
    // With currentReward at 1, a rewarded video watched to its end pays 200 cash.
    EXPECT_EQ(PlayerPrefs::getInt("cash", 0), 200);
    EXPECT_EQ(sim.visibleBanners().size(), 1u);  // the AdMob banner, until a screen hides it
}

TEST_F(StartSceneAds, ReloadingTheStartSceneKeepsOneAdManagerAndOneFacebookADS) {
    frames(1);
    engine.scenes().loadNow(0, engine);
    frames(2);
    EXPECT_EQ(findObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(findObjectsOfType<FacebookADS>().size(), 1u);
    EXPECT_EQ(findObjectsOfType<FBManager>().size(), 2u);  // a later one goes on working beside the first
}

}  // namespace
}  // namespace hp
