/*
 * Runs the game-facing ad wrappers of several networks against the engine's AdSimulation, which
 * stands in for their SDKs. Wrapper calls are recorded and their answers queued; pump delivers
 * them, either called directly or at the end of an engine frame. A full-screen ad stays in
 * showing() until act ends it, and the outcome settings decide whether loads fill and how videos
 * turn out. The AdsConsole tests reach the same simulation through JSON lines.
 */
#include <gtest/gtest.h>

#include "platform/ads/ad_simulation.h"
#include "platform/ads/audience_ad_view.h"
#include "platform/ads/audience_interstitial_ad.h"
#include "platform/ads/audience_rewarded_video_ad.h"
#include "platform/ads/chartboost.h"
#include "platform/ads/mobile_ads_banner_view.h"
#include "platform/ads/mobile_ads_interstitial_ad.h"
#include "platform/ads/startapp.h"
#include "platform/ads/video_ads.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "support/ad_screen.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

using chartboost::Chartboost;
using chartboost::defaultLocation;
using videoads::Advertisement;
using videoads::ShowResult;
using testing::playToEnd;
using testing::watchAndClose;

constexpr float frameTime = 1.0f / 60.0f;

struct AdSdks : ::testing::Test {
    Engine engine;
    // Bound to the engine's own service, so engine has to be declared first: members are
    // initialised in declaration order.
    AdSimulation& sim = engine.service<AdSimulation>();

    // Takes the settings as JSON text. Refused settings throw AdSettingsError out of this call,
    // which the tests on bad settings rely on.
    void set(const char* network, const char* kind, const char* settings) {
        sim.configure(network, kind, Json::parse(settings));
    }
    // Keeps the recorded order and joins kind and operation, so a banner's load becomes "banner
    // load". Other networks' calls are left out.
    std::vector<std::string> ops(const std::string& network) const {
        std::vector<std::string> out;
        for (const AdCall& call : sim.calls())
            if (call.network == network) out.push_back(call.kind + " " + call.op);
        return out;
    }
};

// Counts the events of an AdMob ad, and at which frame and tick they came.
struct MobileAdsProbe {
    std::vector<std::string> events;
    // The handlers capture this probe by address, so it must not be moved or copied elsewhere
    // while the ad can still raise events.
    void attach(mobileads::Ad& ad) {
        ad.onAdLoaded.subscribe(
            [this](const Ref<Object>&, const mobileads::EventArgs&) { events.push_back("loaded"); });
        ad.onAdFailedToLoad.subscribe([this](const Ref<Object>&, const mobileads::AdFailedToLoadEventArgs& a) {
            events.push_back("failed: " + a.message);
        });
        ad.onAdOpening.subscribe(
            [this](const Ref<Object>&, const mobileads::EventArgs&) { events.push_back("opening"); });
        ad.onAdClosed.subscribe(
            [this](const Ref<Object>&, const mobileads::EventArgs&) { events.push_back("closed"); });
        ad.onAdLeavingApplication.subscribe(
            [this](const Ref<Object>&, const mobileads::EventArgs&) { events.push_back("leaving"); });
    }
};

// Seen by update: whether the events had arrived when the ticks ran.
struct TickWitness : Component {
    const std::vector<std::string>* events = nullptr;
    std::size_t seenInUpdate = 0, seenInLateUpdate = 0;
    // Stores how many events had arrived by this tick; a count of 0 here with an event after the
    // frame places the delivery behind the ticks.
    void update() override { seenInUpdate = events->size(); }
    void lateUpdate() override { seenInLateUpdate = events->size(); }
};

// The npa extra is there to be found again in the recorded load call.
mobileads::AdRequest request() { return mobileads::AdRequest::Builder().addExtra("npa", "1").build(); }

TEST_F(AdSdks, MobileAdsEventsArriveFromThePumpAfterEveryTickOfTheFrame) {
    mobileads::InterstitialAd ad("unit-1");
    MobileAdsProbe probe;
    probe.attach(ad);
    auto* witness = engine.create("Witness")->addComponent<TickWitness>();
    witness->events = &probe.events;

    ad.loadAd(request());
    engine.frame(frameTime);
    EXPECT_EQ(witness->seenInUpdate, 0u);
    EXPECT_EQ(witness->seenInLateUpdate, 0u);
    ASSERT_EQ(probe.events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad.isLoaded());

    ad.show();
    // Showing uses up the loaded ad, so another show would need a new load.
    EXPECT_FALSE(ad.isLoaded());
    ASSERT_NE(sim.showing(), nullptr);
    EXPECT_EQ(sim.showing()->unit, "unit-1");
    sim.act(AdAction::click);
    watchAndClose(engine);
    EXPECT_EQ(sim.showing(), nullptr);
    // Closing only queues the last events; this pump hands them over. The click adds "leaving"
    // between "opening" and "closed".
    sim.pump();
    EXPECT_EQ(probe.events, (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}));

    const AdCall& load = sim.calls().front();
    EXPECT_EQ(load.toJson(), Json::parse(R"({"network": "admob", "kind": "interstitial", "op": "load",
                                             "unit": "unit-1", "extras": {"npa": "1"}})"));
}

TEST_F(AdSdks, LoadDelaysCountFramesAndRealSeconds) {
    struct Case {
        const char* settings;
        int framesBeforeAnswer;  // frames without an answer; the next one brings it
    };
    // Each frame lasts 0.025 s. With a delay of 0.09 three frames reach only 0.075 and the fourth
    // reaches 0.1, so three pass unanswered. A delay of three frames leaves two unanswered, and no
    // delay leaves none.
    for (const Case& c : {Case{R"({"delayFrames": 3})", 2}, Case{R"({"delay": 0.09})", 3}, Case{R"({})", 0}}) {
        // A fresh engine for each case keeps one case's delay from leaking into the next.
        Engine local;
        AdSimulation& s = local.service<AdSimulation>();
        s.configure("admob", "interstitial", Json::parse(c.settings));
        mobileads::InterstitialAd ad("unit");
        MobileAdsProbe probe;
        probe.attach(ad);
        local.frame(0.025f);
        local.clock().timeScale = 0;  // the SDK keeps real time, paused game or not
        ad.loadAd(request());
        for (int i = 0; i < c.framesBeforeAnswer; ++i) {
            local.frame(0.025f);
            ASSERT_TRUE(probe.events.empty()) << c.settings << " frame " << i;
        }
        local.frame(0.025f);
        EXPECT_EQ(probe.events.size(), 1u) << c.settings;
    }
}

TEST_F(AdSdks, FailuresCarryTheErrorAndDestroyedAdsStaySilent) {
    set("admob", "interstitial", R"({"fill": false, "error": "Network error"})");
    mobileads::InterstitialAd failing("a");
    mobileads::InterstitialAd destroyed("b");
    MobileAdsProbe probe, silent;
    probe.attach(failing);
    silent.attach(destroyed);
    failing.loadAd(request());
    destroyed.loadAd(request());
    // Destroyed after the load was requested but before its answer is pumped, so the pending
    // failure must not reach the handlers. A later show has to do nothing either.
    destroyed.destroy();
    sim.pump();
    EXPECT_EQ(probe.events, std::vector<std::string>{"failed: Network error"});
    EXPECT_TRUE(silent.events.empty());
    destroyed.show();
    EXPECT_EQ(sim.showing(), nullptr);
}

TEST_F(AdSdks, EventsOfAnAdFreedBeforeThePumpAreDropped) {
    // Declared before the ad so that it outlives it; the handlers hold the probe's address.
    MobileAdsProbe probe;
    auto ad = std::make_unique<mobileads::InterstitialAd>("unit");
    probe.attach(*ad);
    ad->loadAd(request());
    // The ad is freed while its load answer is still queued. The pump must notice this and not
    // call into the freed object.
    ad.reset();
    sim.pump();
    EXPECT_TRUE(probe.events.empty());
}

TEST_F(AdSdks, AHandlerMayDestroyTheAdThatRaisedTheEvent) {
    std::unique_ptr<mobileads::InterstitialAd> ad = std::make_unique<mobileads::InterstitialAd>("unit");
    int after = 0;
    ad->onAdLoaded.subscribe([&](const Ref<Object>&, const mobileads::EventArgs&) { ad.reset(); });
    // Runs second, after the first handler has freed the ad. The remaining handlers still have to
    // be called, with a sender that now tests as empty, so raising an event may not depend on the
    // ad staying alive.
    ad->onAdLoaded.subscribe([&](const Ref<Object>& sender, const mobileads::EventArgs&) {
        EXPECT_FALSE(sender);
        ++after;
    });
    ad->loadAd(request());
    sim.pump();
    EXPECT_EQ(ad, nullptr);
    EXPECT_EQ(after, 1);
}

TEST_F(AdSdks, BannerViewsAreVisibleOnceLoadedUntilHiddenOrDestroyed) {
    mobileads::BannerView banner("banner-unit", mobileads::AdSize::smartBanner, mobileads::AdPosition::bottom);
    MobileAdsProbe probe;
    probe.attach(banner);
    banner.loadAd(request());
    // Requesting a load is not enough: the banner appears when the pump brings the answer, with no
    // call to show.
    EXPECT_TRUE(sim.visibleBanners().empty());
    sim.pump();
    ASSERT_EQ(sim.visibleBanners().size(), 1u);
    const BannerSlot slot = sim.visibleBanners()[0];
    EXPECT_EQ(slot.anchor, "bottom");
    EXPECT_EQ(slot.height, 50);
    // A smart banner has no fixed width of its own and reports 0 here, beside a height of 50.
    EXPECT_EQ(slot.width, 0);
    EXPECT_EQ(sim.calls().back().detail["size"], "smartBanner");

    // One click on a banner yields opening, leaving and closed in a single pump, as no full-screen
    // ad has to be ended.
    sim.clickBanner(0);
    sim.pump();
    EXPECT_EQ(probe.events, (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}));
    banner.hide();
    EXPECT_TRUE(sim.visibleBanners().empty());
    banner.show();
    EXPECT_EQ(sim.visibleBanners().size(), 1u);
    banner.destroy();
    EXPECT_TRUE(sim.visibleBanners().empty());
    // The record holds what the game asked for. The simulated click is a player's act and
    // therefore does not appear.
    EXPECT_EQ(ops("admob"), (std::vector<std::string>{"banner load", "banner hide", "banner show", "banner destroy"}));
}

TEST_F(AdSdks, SeededFillRatesRepeatWithTheSeed) {
    auto fills = [](std::uint32_t seed) {
        Engine local;
        // The draws come from the shared random generator, so seeding it just before the loop
        // makes the whole series repeatable.
        Random::initState(seed);
        AdSimulation& s = local.service<AdSimulation>();
        s.configure("admob", "interstitial", Json::parse(R"({"fillRate": 0.25})"));
        std::vector<bool> out;
        for (int i = 0; i < 400; ++i) out.push_back(s.fills(s.outcome("admob", "interstitial")));
        return out;
    };
    const std::vector<bool> first = fills(7);
    EXPECT_EQ(first, fills(7));
    EXPECT_NE(first, fills(8));
    const auto filled = std::count(first.begin(), first.end(), true);
    // With a rate of 0.25, 400 draws fill about 100 times with a standard deviation near 8.7. The
    // limits of 60 and 140 lie more than four deviations away, so only a wrong rate should miss
    // them.
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
}

TEST_F(AdSdks, TheActiveScenesSectionIsTheBaseAndSettingsOverlayIt) {
    testing::TempAssets assets;
    assets.buildList(R"(["Start", "Menu", "Broken"])");
    assets.scene("Start", R"({"scene": "Start", "objects": [], "sections": {"ads": {
        "admob": {"interstitial": {"fill": false, "error": "From scene", "delayFrames": 2}},
        "video": {"rewarded": {"result": "failed"}}}}})");
    assets.scene("Menu", R"({"scene": "Menu", "objects": []})");
    assets.scene("Broken", R"({"scene": "Broken", "objects": [], "sections": {"ads": {"admob": {"nope": {}}}}})");
    engine.scenes().setAssetDirectory(assets.dir());

    set("admob", "interstitial", R"({"error": "From console"})");
    engine.scenes().loadNow(std::string("Start"), engine);
    AdOutcome admob = sim.outcome("admob", "interstitial");
    EXPECT_FALSE(admob.fill);
    // The overlay works field by field: the console's setting replaces the error, while fill and
    // the two delay frames still come from the scene. It was set before the scene loaded and
    // survives the load.
    EXPECT_EQ(admob.error, "From console");
    EXPECT_EQ(admob.delayFrames, 2);
    EXPECT_EQ(sim.outcome("video", "rewarded").result, AdResult::failed);

    engine.scenes().loadNow(std::string("Menu"), engine);
    // Menu has no ads section, so the one from Start stays in force; the default would be to fill.
    EXPECT_FALSE(sim.outcome("admob", "interstitial").fill);

    const std::uint64_t mark = engine.log().lastNumber();
    engine.scenes().loadNow(std::string("Broken"), engine);
    // An unknown kind makes the whole section ignored, and the earlier base remains.
    EXPECT_FALSE(sim.outcome("admob", "interstitial").fill);
    // Asks once more so that the count below can show that the bad section is reported once, not
    // at each query.
    sim.outcome("admob", "interstitial");
    int reports = 0;
    for (const Log::Line& line : engine.log().since(mark))
        reports += line.text.find("\"ads\" section is ignored: ads.admob.nope") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(AdSdks, BadSettingsAreRefusedWithTheirNameAndChangeNothing) {
    // Covers wrong types, numbers out of range, a fraction of a frame, an unknown result, an
    // unknown field and a value that is no object. The result "skipped" is refused too, since
    // skipping is an action on the ad and not a setting.
    const char* bad[] = {R"({"fill": "yes"})",
                         R"({"fillRate": 1.5})",
                         R"({"delay": -1})",
                         R"({"delayFrames": 0.5})",
                         R"({"result": "won"})",
                         R"({"result": "skipped"})",
                         R"({"colour": 1})",
                         R"([1])"};
    for (const char* settings : bad) {
        EXPECT_THROW(set("admob", "interstitial", settings), AdSettingsError) << settings;
        // Comparing the full outcome with a default one catches a setting that was partly applied
        // before the refusal.
        EXPECT_EQ(sim.outcome("admob", "interstitial").toJson(), AdOutcome{}.toJson()) << settings;
    }
    // The field is valid, but this network has no rewarded kind.
    EXPECT_THROW(set("admob", "rewarded", R"({"fill": false})"), AdSettingsError);
    try {
        set("chartboost", "rewarded", R"({"ready": true, "delay": "soon"})");
        FAIL();
    } catch (const AdSettingsError& e) {
        // The message gives the path as network, kind and field, then the type found, so a bad
        // entry can be located in a larger section.
        EXPECT_STREQ(e.what(), "ads.chartboost.rewarded.delay: expected a number, got string");
    }
    EXPECT_TRUE(sim.outcome("chartboost", "rewarded").ready);
}

TEST_F(AdSdks, AudienceCallbacksRunInTheRegisteredObjectsFrameTicks) {
    GameObject* holder = engine.create("Holder");
    audience::InterstitialAd ad("placement");
    std::vector<std::string> seen;
    ad.didLoad = [&] { seen.push_back("load"); };
    ad.willLogImpression = [&] { seen.push_back("impression"); };
    ad.didClick = [&] { seen.push_back("click"); };
    ad.didClose = [&] { seen.push_back("close"); };
    ad.activityDestroyed = [&] { seen.push_back("destroyed"); };
    ad.registerWith(holder);
    // Registering twice must not add a second handler, which could run the callbacks twice.
    ad.registerWith(holder);
    EXPECT_EQ(holder->getComponents<audience::AdHandler>().size(), 1u);

    ad.loadAd();
    sim.pump();
    EXPECT_TRUE(seen.empty());  // arrived, waiting for the holder's tick
    // An inactive holder gets no ticks, so the callback waits; it is kept and runs once the holder
    // is active again.
    holder->setActive(false);
    engine.frame(frameTime);
    EXPECT_TRUE(seen.empty());
    holder->setActive(true);
    engine.frame(frameTime);
    ASSERT_EQ(seen, std::vector<std::string>{"load"});

    EXPECT_TRUE(ad.show());
    // The first show used up the loaded ad, so the second reports false.
    EXPECT_FALSE(ad.show());
    sim.act(AdAction::click);
    watchAndClose(engine);
    engine.frame(frameTime);
    // Two frames are needed: the pump runs after the ticks, so events it delivers at the end of
    // one frame reach the callbacks in the holder's tick of the next.
    engine.frame(frameTime);
    EXPECT_EQ(seen, (std::vector<std::string>{"load", "impression", "click", "close", "destroyed"}));

    ad.loadAd();
    engine.frame(frameTime);
    // The answer has been pumped but waits for the holder's tick. Destroying the holder drops it,
    // and the list stays at five entries.
    destroy(holder);
    engine.frame(frameTime);
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(AdSdks, RewardedVideosReportTheServersVerdictOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* result;
        AdAction ending;
        std::vector<std::string> calls;
    };
    // The configured result counts only when the video is closed after its end. A skip gives close
    // without a verdict, and a destroyed activity gives neither a verdict nor a close.
    for (const Case& c : {Case{"finished", AdAction::close, {"succeed", "close", "destroyed"}},
                          Case{"failed", AdAction::close, {"fail", "close", "destroyed"}},
                          Case{"finished", AdAction::skip, {"close", "destroyed"}},
                          Case{"finished", AdAction::destroy, {"destroyed"}}}) {
        Engine local;
        AdSimulation& s = local.service<AdSimulation>();
        s.configure("audience", "rewarded", Json{{"result", c.result}});
        audience::RewardedVideoAd ad("placement");
        std::vector<std::string> seen;
        ad.didSucceed = [&] { seen.push_back("succeed"); };
        ad.didFail = [&] { seen.push_back("fail"); };
        ad.didClose = [&] { seen.push_back("close"); };
        ad.activityDestroyed = [&] { seen.push_back("destroyed"); };
        ad.loadAd();
        s.pump();
        ASSERT_TRUE(ad.show());
        // Closing is refused until the video has played out, so only that ending has to run the
        // clock first. Skip and destroy are possible straight away.
        if (c.ending == AdAction::close) playToEnd(local);
        s.act(c.ending);
        s.pump();
        EXPECT_EQ(seen, c.calls) << c.result << " " << FieldCodec<AdAction>::toJson(c.ending);
    }
}

TEST_F(AdSdks, TheAdOnScreenOffersWhatAPlayerCouldPressThen) {
    using A = AdAction;
    Advertisement::initialize("game");
    Advertisement::show(Advertisement::rewardedPlacement);
    // The second ad waits behind the first, since one full-screen ad is shown at a time. It comes
    // forward when the first is closed.
    Advertisement::show();
    ASSERT_NE(sim.showing(), nullptr);
    EXPECT_EQ(sim.actions(), (std::vector{A::skip, A::click, A::destroy}));
    EXPECT_THROW(sim.act(A::close), AdActionError);
    engine.frame(0.25f);
    EXPECT_NEAR(sim.secondsShown(), 0.25, 1e-6);
    playToEnd(engine);
    // At the end of the video close takes the place of skip; click and destroy are offered
    // throughout.
    EXPECT_EQ(sim.actions(), (std::vector{A::close, A::click, A::destroy}));
    try {
        sim.act(A::skip);
        FAIL() << "a video that has played out cannot be skipped";
    } catch (const AdActionError& e) {
        EXPECT_STREQ(e.what(), "the video has played to its end: close it");
    }
    sim.act(A::close);
    ASSERT_NE(sim.showing(), nullptr);
    EXPECT_EQ(sim.showing()->kind, "interstitial") << "the default placement comes next";
    EXPECT_DOUBLE_EQ(sim.secondsShown(), 0) << "its clock starts when it comes to the front";
    EXPECT_EQ(sim.actions(), (std::vector{A::skip, A::click, A::destroy})) << "a video the player may skip";
    sim.act(A::skip);
    EXPECT_EQ(sim.showing(), nullptr);
    EXPECT_TRUE(sim.actions().empty());
    EXPECT_THROW(sim.act(A::click), AdActionError);

    mobileads::InterstitialAd ad("unit");
    ad.loadAd(request());
    sim.pump();
    ad.show();
    // An interstitial that is not a video offers no skip, and its close appears only after a
    // countdown of 3 s.
    EXPECT_EQ(sim.actions(), (std::vector{A::click, A::destroy}));
    engine.frame(0.3f);
    try {
        sim.act(A::close);
        FAIL() << "no close before the countdown";
    } catch (const AdActionError& e) {
        EXPECT_STREQ(e.what(), "the ad can be closed after 3.0 s, it has shown 0.3 s");
    }
    EXPECT_THROW(sim.act(A::skip), AdActionError);
    EXPECT_NE(sim.showing(), nullptr) << "a refused action changes nothing";
}

TEST_F(AdSdks, AnActivityTakenAwayEndsTheAdWithoutAClose) {
    audience::InterstitialAd ad("placement");
    std::vector<std::string> seen;
    ad.didClose = [&] { seen.push_back("close"); };
    ad.activityDestroyed = [&] { seen.push_back("destroyed"); };
    ad.loadAd();
    sim.pump();
    ad.show();
    // Unlike a close, this ending raises activityDestroyed alone, so code waiting for didClose to
    // resume would not be told.
    sim.act(AdAction::destroy);
    sim.pump();
    EXPECT_EQ(seen, std::vector<std::string>{"destroyed"});
    EXPECT_EQ(sim.showing(), nullptr);
}

TEST_F(AdSdks, ASharedAdOnScreenOutlivesItsOwnerUntilClosed) {
    // Shared ownership is what lets the simulation keep the ad alive; the weak pointer observes it
    // without adding an owner.
    auto ad = std::make_shared<audience::InterstitialAd>("placement");
    std::weak_ptr<audience::InterstitialAd> watch = ad;
    int closes = 0;
    ad->didClose = [&] { ++closes; };
    ad->loadAd();
    sim.pump();
    ad->show();
    ad.reset();
    // The test has given up its reference, so the ad on screen is now kept by the simulation. That
    // hold ends once the close has been delivered, and the last check sees the ad gone.
    EXPECT_FALSE(watch.expired());
    watchAndClose(engine);
    sim.pump();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(AdSdks, AudienceBannersShowOnlyOnceLoadedAtAnOffsetOrAPosition) {
    audience::AdView view("banner-placement", audience::AdSize::bannerHeight50);
    std::vector<std::string> seen;
    view.didFailWithError = [&](const std::string& error) { seen.push_back(error); };
    view.willLogImpression = [&] { seen.push_back("impression"); };
    view.didClick = [&] { seen.push_back("click"); };
    // Nothing is loaded yet, so show answers false and puts no banner up.
    EXPECT_FALSE(view.show(audience::AdPosition::top));
    view.loadAd();
    sim.pump();
    EXPECT_TRUE(view.show(100.0));
    ASSERT_EQ(sim.visibleBanners().size(), 1u);
    EXPECT_EQ(sim.visibleBanners()[0].anchor, "custom");
    EXPECT_FLOAT_EQ(sim.visibleBanners()[0].y, 100);
    // Showing again moves the same banner instead of adding one: slot 0 changes from a custom
    // offset to the bottom.
    EXPECT_TRUE(view.show(audience::AdPosition::bottom));
    EXPECT_EQ(sim.visibleBanners()[0].anchor, "bottom");
    sim.clickBanner(0);
    sim.pump();
    view.dispose();
    EXPECT_TRUE(sim.visibleBanners().empty());

    set("audience", "banner", R"({"fill": false, "error": "No fill"})");
    audience::AdView failing("banner-placement", audience::AdSize::bannerHeight50);
    failing.didFailWithError = [&](const std::string& error) { seen.push_back(error); };
    failing.loadAd();
    sim.pump();
    // Two successful shows of one loaded banner give a single impression.
    EXPECT_EQ(seen, (std::vector<std::string>{"impression", "click", "No fill"}));
}

TEST_F(AdSdks, ChartboostCachesPerKindAndReportsWatchedRewardedVideos) {
    std::vector<std::string> completed;
    Chartboost::didCompleteRewardedVideo().subscribe(
        [&](const std::string& location, int reward) { completed.push_back(location + " " + std::to_string(reward)); });

    Chartboost::cacheInterstitial(defaultLocation);
    sim.pump();
    EXPECT_FALSE(Chartboost::hasInterstitial(defaultLocation));  // not initialised: nothing cached

    Chartboost::createWithAppId("app", "signature");
    EXPECT_TRUE(Chartboost::isInitialized());
    // The app signature must not end up in the call record, which the console can print.
    EXPECT_EQ(sim.calls().back().toJson().dump().find("signature"), std::string::npos);
    Chartboost::cacheRewardedVideo(defaultLocation);
    // Caching is asynchronous: the video counts as cached only after the pump, and only for its
    // own kind.
    EXPECT_FALSE(Chartboost::hasRewardedVideo(defaultLocation));
    sim.pump();
    EXPECT_TRUE(Chartboost::hasRewardedVideo(defaultLocation));
    EXPECT_FALSE(Chartboost::hasInterstitial(defaultLocation));

    Chartboost::showRewardedVideo(defaultLocation);
    EXPECT_FALSE(Chartboost::hasRewardedVideo(defaultLocation));
    watchAndClose(engine);
    sim.pump();
    // The entry joins the location name Default with the reward of 1 passed to the event.
    EXPECT_EQ(completed, std::vector<std::string>{"Default 1"});

    // Neither ending plays the video out, so neither may add a completion; the count of one
    // further down covers both.
    for (AdAction ending : {AdAction::skip, AdAction::destroy}) {
        Chartboost::cacheRewardedVideo(defaultLocation);
        sim.pump();
        Chartboost::showRewardedVideo(defaultLocation);
        sim.act(ending);
        sim.pump();
    }
    set("chartboost", "rewarded", R"({"result": "failed"})");
    Chartboost::cacheRewardedVideo(defaultLocation);
    sim.pump();
    Chartboost::showRewardedVideo(defaultLocation);
    EXPECT_EQ(sim.showing(), nullptr) << "a video that fails shows nothing";
    EXPECT_EQ(completed.size(), 1u) << "only a video watched to its end completes";

    set("chartboost", "interstitial", R"({"fill": false})");
    Chartboost::cacheInterstitial(defaultLocation);
    sim.pump();
    EXPECT_FALSE(Chartboost::hasInterstitial(defaultLocation));
}

TEST_F(AdSdks, VideoServiceResultsFollowHowThePlayerEndedTheVideo) {
    std::vector<ShowResult> results;
    videoads::ShowOptions options{[&](ShowResult r) { results.push_back(r); }};
    EXPECT_TRUE(Advertisement::isSupported());
    EXPECT_FALSE(Advertisement::isReady());
    // Before initialize a show still answers its callback, with failed, so a caller waiting for a
    // result is not left hanging.
    Advertisement::show(Advertisement::rewardedPlacement, options);
    sim.pump();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::failed});

    Advertisement::initialize("game");
    EXPECT_TRUE(Advertisement::isReady());
    EXPECT_FALSE(Advertisement::isReady("unknownPlacement"));
    struct Ending {
        AdAction action;
        ShowResult result;
    };
    // Pairs each way to end the video with its result: a skip is skipped, a close after the end is
    // finished, and an activity taken away is failed.
    for (const Ending& e : {Ending{AdAction::skip, ShowResult::skipped}, Ending{AdAction::close, ShowResult::finished},
                            Ending{AdAction::destroy, ShowResult::failed}}) {
        results.clear();
        Advertisement::show(Advertisement::rewardedPlacement, options);
        ASSERT_NE(sim.showing(), nullptr);
        EXPECT_EQ(sim.showing()->kind, "rewarded");
        engine.frame(frameTime);
        EXPECT_TRUE(results.empty()) << "nothing until the video ends";
        // Only a close needs the full length first; the other two endings are taken after a single
        // frame.
        if (e.action == AdAction::close) playToEnd(engine);
        sim.act(e.action);
        sim.pump();
        EXPECT_EQ(results, std::vector<ShowResult>{e.result}) << FieldCodec<AdAction>::toJson(e.action);
    }

    results.clear();
    set("video", "rewarded", R"({"result": "failed"})");
    Advertisement::show(Advertisement::rewardedPlacement, options);
    EXPECT_EQ(sim.showing(), nullptr);
    // The failing video never came on screen, yet its result still arrives through the pump like
    // the others.
    sim.pump();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::failed});

    set("video", "interstitial", R"({"ready": false})");
    // The default placement uses the interstitial settings, so making those unready leaves the
    // rewarded placement ready.
    EXPECT_FALSE(Advertisement::isReady());
    EXPECT_TRUE(Advertisement::isReady(Advertisement::rewardedPlacement));
}

struct ExitReceiver : Component {
    int exits = 0;
    void exit() { ++exits; }
    // The exit message is sent to an object by name, so the method has to be registered under the
    // name "exit" to be found.
    static void reflect(Reflect<ExitReceiver>& r) { r.method("exit", &ExitReceiver::exit); }
};

TEST_F(AdSdks, StartAppSendsExitToTheNamedObjectAfterItsExitAd) {
    auto* receiver = engine.create("BackKey")->addComponent<ExitReceiver>();
    startapp::StartAppWrapper::loadAd();
    sim.pump();
    startapp::StartAppWrapper::onBackPressed("BackKey");
    ASSERT_NE(sim.showing(), nullptr);
    EXPECT_EQ(sim.showing()->network, "startapp");
    sim.pump();
    // The ad is still on screen, so pumping alone must not send the exit; it follows the close.
    EXPECT_EQ(receiver->exits, 0);
    watchAndClose(engine);
    sim.pump();
    EXPECT_EQ(receiver->exits, 1);

    startapp::StartAppWrapper::onBackPressed("BackKey");  // no ad loaded any more
    EXPECT_EQ(sim.showing(), nullptr);
    sim.pump();
    // Without a loaded ad there is nothing to wait for, and the exit arrives with the next pump.
    EXPECT_EQ(receiver->exits, 2);
    // No object has this name. The call is still recorded with it, and the pump gets past the
    // missing receiver.
    startapp::StartAppWrapper::onBackPressed("Nobody");
    sim.pump();
    EXPECT_EQ(sim.calls().back().detail["object"], "Nobody");
}

TEST_F(AdSdks, RecordKeepsTheNewestCalls) {
    for (std::size_t i = 0; i < AdSimulation::recordCapacity + 5; ++i)
        sim.record(AdCall{"video", "", "initialize", std::to_string(i)});
    EXPECT_EQ(sim.calls().size(), AdSimulation::recordCapacity);
    // Units count up from 0, so five calls beyond the capacity push out 0 to 4 and leave 5 as the
    // oldest.
    EXPECT_EQ(sim.calls().front().unit, "5");
}

// Adds a console on the fixture's engine, so a line's effect can be checked directly on sim and
// the other way round.
struct AdsConsole : AdSdks {
    Console console{engine, frameTime};
    Json run(const std::string& line) { return Json::parse(console.handleLine(line)); }
};

TEST_F(AdsConsole, SetsOutcomesAndAnswersTheRecord) {
    const Json set =
        run(R"({"op":"ads","network":"admob","kind":"interstitial","fill":false,"error":"Offline","delay":0.5})");
    ASSERT_EQ(set["ok"], true) << set;
    EXPECT_EQ(set["outcome"]["error"], "Offline");
    EXPECT_FALSE(sim.outcome("admob", "interstitial").fill);
    // The settings sent beside op, network and kind reach the simulation exactly as configure
    // would set them.
    EXPECT_FLOAT_EQ(sim.outcome("admob", "interstitial").delay, 0.5f);
    EXPECT_EQ(run(R"({"op":"ads","network":"video","kind":"rewarded","ready":false,"result":"failed"})")["ok"], true);
    EXPECT_EQ(sim.outcome("video", "rewarded").result, AdResult::failed);

    mobileads::InterstitialAd ad("unit-7");
    ad.loadAd(request());
    Advertisement::initialize("game-1");
    EXPECT_EQ(
        run(R"({"op":"ads"})")["requests"],
        Json::parse(R"([{"network":"admob","kind":"interstitial","op":"load","unit":"unit-7","extras":{"npa":"1"}},
                              {"network":"video","kind":"","op":"initialize","unit":"game-1"}])"));
    // Naming a network without settings is a query: it narrows the record to that network and
    // leaves the outcomes alone.
    EXPECT_EQ(run(R"({"op":"ads","network":"video"})")["requests"].size(), 1u);
}

TEST_F(AdsConsole, ActsOnTheAdOnScreenAsAPressWouldAndAnswersWhatShows) {
    Chartboost::createWithAppId("app", "signature");
    Chartboost::cacheRewardedVideo(defaultLocation);
    mobileads::BannerView banner("strip", mobileads::AdSize::banner, mobileads::AdPosition::bottom);
    banner.loadAd(request());
    std::vector<int> completions;
    Chartboost::didCompleteRewardedVideo().subscribe([&](const std::string&, int reward) { completions.push_back(reward); });
    int bannerClicks = 0;
    banner.onAdOpening.subscribe([&](const Ref<Object>&, const mobileads::EventArgs&) { ++bannerClicks; });
    // One frame pumps both load answers, so the video is cached and the banner visible before the
    // queries.
    run(R"({"op":"frames","n":1})");
    EXPECT_EQ(run(R"({"op":"ads"})")["banners"],
              Json::parse(R"([{"network":"admob","unit":"strip","width":320,"height":50,"anchor":"bottom","y":0}])"));
    EXPECT_TRUE(run(R"({"op":"ads"})")["showing"].is_null());

    Chartboost::showRewardedVideo(defaultLocation);
    // Six steps of 0.25 s bring the video to 1.5 s of its 5, where it can be skipped but not
    // closed.
    run(R"({"op":"seconds","t":1.5,"dt":0.25})");
    const Json query = run(R"({"op":"ads","network":"chartboost"})");
    EXPECT_EQ(query["showing"], Json::parse(R"({"network":"chartboost","kind":"rewarded","unit":"Default",
                                                 "seconds":1.5,"length":5,"actions":["skip","click","destroy"]})"));
    EXPECT_TRUE(query["banners"].empty()) << "a full-screen ad covers the banners";
    // The fields argument trims the answer to the named parts beside ok.
    EXPECT_EQ(run(R"({"op":"ads","fields":["showing"]})"), (Json{{"ok", true}, {"showing", query["showing"]}}));
    const Json early = run(R"({"op":"ads","action":"close"})");
    EXPECT_EQ(early["ok"], false);
    EXPECT_EQ(early["error"], "the video can be closed after 5.0 s, it has shown 1.5 s: skip it or wait");
    EXPECT_EQ(run(R"({"op":"ads","action":"skip"})"), Json::parse(R"({"ok":true,"showing":null})"));
    run(R"({"op":"frames","n":1})");
    EXPECT_TRUE(completions.empty()) << "a skipped video completes nothing";

    Chartboost::cacheRewardedVideo(defaultLocation);
    run(R"({"op":"frames","n":1})");
    Chartboost::showRewardedVideo(defaultLocation);
    // Ten steps of 0.5 s reach the full length exactly, which turns skip into close.
    run(R"({"op":"seconds","t":5,"dt":0.5})");
    EXPECT_EQ(run(R"({"op":"ads"})")["showing"]["actions"], Json::parse(R"(["close","click","destroy"])"));
    EXPECT_EQ(run(R"({"op":"ads","action":"close"})")["ok"], true);
    run(R"({"op":"frames","n":1})");
    EXPECT_EQ(completions, std::vector<int>{Chartboost::dashboardReward}) << "watched to the end and closed";

    // With the full-screen ad gone the banner is visible again and can be clicked by its index.
    EXPECT_EQ(run(R"({"op":"ads","action":"click","banner":0})")["ok"], true);
    run(R"({"op":"frames","n":1})");
    EXPECT_EQ(bannerClicks, 1);
    // Indexes start at 0, so with one banner visible 1 is already out of range.
    EXPECT_EQ(run(R"({"op":"ads","action":"click","banner":1})")["error"], "no banner 1 on the screen; 1 visible");
}

TEST_F(AdsConsole, RefusesWhatTheOpDoesNotTake) {
    // Mixes settings without a kind, kinds and networks the simulation does not know, wrong types
    // and values, and actions with arguments that do not belong to them. Closing is refused as
    // well because no ad is on screen.
    const char* bad[] = {R"({"op":"ads","network":"admob","fill":true})",
                         R"({"op":"ads","network":"admob","kind":"rewarded","fill":true})",
                         R"({"op":"ads","network":"facebook","kind":"banner","fill":true})",
                         R"({"op":"ads","network":"admob","kind":"banner","fillRate":0.5})",
                         R"({"op":"ads","network":"admob","kind":"banner","fill":1})",
                         R"({"op":"ads","network":"chartboost","kind":"rewarded","result":"maybe"})",
                         R"({"op":"ads","action":"close"})",
                         R"({"op":"ads","action":"wave"})",
                         R"({"op":"ads","action":"skip","banner":0})",
                         R"({"op":"ads","action":"click","banner":-1})",
                         R"({"op":"ads","action":"close","network":"admob"})",
                         R"({"op":"ads","fields":["requests"]})"};
    for (const char* line : bad) {
        const Json answer = run(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_FALSE(answer["error"].get<std::string>().empty()) << line;
    }
    // Both outcomes still have their default values, so the refused lines changed nothing on the
    // way.
    EXPECT_TRUE(sim.outcome("admob", "banner").fill);
    EXPECT_EQ(sim.outcome("chartboost", "rewarded").result, AdResult::finished);
}

}  // namespace
}  // namespace hp
