// The simulated ads on screen: when a press closes, skips or clicks them.
#include "render/ad_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_simulation.h"
#include "platform/ads/mobile_ads_banner_view.h"
#include "platform/ads/mobile_ads_interstitial_ad.h"
#include "platform/ads/video_ads.h"
#include "platform/engine.h"

namespace hp {
namespace {

using videoads::Advertisement;
using videoads::ShowResult;

// Every press and every rectangle in these tests is worked out for this one screen size.
constexpr glm::vec2 screen{1280, 720};

// Aims at the middle of a button, so the tests do not depend on where the layout puts it.
glm::vec2 centreOf(const Rect& r) { return r.min + r.size * 0.5f; }

// Gives each test its own engine, whose ad simulation receives the SDK calls while the overlay
// turns presses into actions on it. Outcomes reach the SDK's callbacks through sim.pump(), so
// tests pump before they look at events or results, while showing() changes with the press itself.
struct AdsOnScreen : ::testing::Test {
    Engine engine;
    AdSimulation& sim = engine.service<AdSimulation>();
    AdOverlay overlay;
    std::vector<std::string> events;

    // Loads and shows an interstitial and records its closing. The frame between loadAd() and
    // show() lets the load finish. The ASSERT ends only this helper and not the calling test.
    void showInterstitial(mobileads::InterstitialAd& ad) {
        ad.onAdClosed.subscribe(
            [this](const Ref<Object>&, const mobileads::EventArgs&) { events.push_back("closed"); });
        ad.loadAd(mobileads::AdRequest::Builder().build());
        engine.frame(1.0f / 60);
        ad.show();
        ASSERT_NE(sim.showing(), nullptr);
    }
    // Real seconds pass with the ad on screen.
    void playFor(double seconds) {
        // Measures unscaled time, so the ad's countdown is followed even if the game is paused.
        // The small tolerance in the loop keeps rounding from adding one more quarter-second
        // frame.
        const double end = engine.clock().unscaledTime + seconds;
        while (engine.clock().unscaledTime + 1e-9 < end) engine.frame(0.25f);
    }
};

// Walks one ad through its life. A press outside the buttons, a press where skip would be and an
// early press on close are all swallowed without effect; after the countdown the same close press
// works.
TEST_F(AdsOnScreen, AnInterstitialTakesEveryPressAndClosesOnlyAfterItsCountdown) {
    mobileads::InterstitialAd ad("unit");
    showInterstitial(ad);
    const glm::vec2 close = centreOf(AdOverlay::closeButton(screen));

    EXPECT_TRUE(overlay.press(sim, {10, 10}, screen)) << "a card covers the game";
    EXPECT_TRUE(overlay.press(sim, centreOf(AdOverlay::skipButton(screen)), screen));
    // Stops one quarter-second frame short of the end, so the close press falls in the last part
    // of the countdown.
    playFor(AdSimulation::interstitialSeconds - 0.25);
    EXPECT_TRUE(overlay.press(sim, close, screen));
    // Delivers anything the presses may have queued, so that a wrongly accepted close would show
    // up in the next check.
    sim.pump();
    EXPECT_NE(sim.showing(), nullptr) << "neither a skip nor, during the countdown, a close";

    playFor(0.25);
    EXPECT_TRUE(overlay.press(sim, close, screen));
    EXPECT_EQ(sim.showing(), nullptr);
    sim.pump();
    EXPECT_EQ(events, std::vector<std::string>{"closed"}) << "closing is the SDK's close";
    EXPECT_FALSE(overlay.press(sim, close, screen)) << "with nothing on screen the press goes on";
}

// Plays the same rewarded placement twice. At one second only skip works and the result is
// skipped; at full length only close works and the result is finished. The shared results list
// also shows that each showing reports exactly once.
TEST_F(AdsOnScreen, AVideoSkippedPaysNothingAndOneWatchedToItsEndFinishes) {
    std::vector<ShowResult> results;
    videoads::ShowOptions options{[&](ShowResult r) { results.push_back(r); }};
    Advertisement::initialize("game");
    const glm::vec2 skip = centreOf(AdOverlay::skipButton(screen));
    const glm::vec2 close = centreOf(AdOverlay::closeButton(screen));

    Advertisement::show(Advertisement::rewardedPlacement, options);
    playFor(1);
    overlay.press(sim, close, screen);
    EXPECT_NE(sim.showing(), nullptr) << "no close button while the video plays";
    overlay.press(sim, skip, screen);
    EXPECT_EQ(sim.showing(), nullptr);
    sim.pump();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::skipped});

    Advertisement::show(Advertisement::rewardedPlacement, options);
    playFor(AdSimulation::videoSeconds);
    overlay.press(sim, skip, screen);
    EXPECT_NE(sim.showing(), nullptr) << "a video played out offers no skip";
    overlay.press(sim, close, screen);
    EXPECT_EQ(sim.showing(), nullptr);
    sim.pump();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::skipped, ShowResult::finished}));
}

// Skips the default video at once, without letting it play, and then follows an interstitial
// through its open button. Following reports a click but does not close the ad: it stays on screen
// and no closed event arrives.
TEST_F(AdsOnScreen, TheDefaultVideoCanBeSkippedAndEveryCardCanBeFollowed) {
    Advertisement::initialize("game");
    Advertisement::show();
    ASSERT_NE(sim.showing(), nullptr);
    mobileads::InterstitialAd ad("unit");
    ad.onAdLeavingApplication.subscribe(
        [this](const Ref<Object>&, const mobileads::EventArgs&) { events.push_back("left"); });
    overlay.press(sim, centreOf(AdOverlay::skipButton(screen)), screen);
    EXPECT_EQ(sim.showing(), nullptr) << "the default placement is a video the player may skip";

    showInterstitial(ad);
    overlay.press(sim, centreOf(AdOverlay::openButton(screen)), screen);
    sim.pump();
    EXPECT_EQ(events, std::vector<std::string>{"left"}) << "the card's button is the SDK's click";
    EXPECT_NE(sim.showing(), nullptr);
}

// Checks the placement first by arithmetic and then with a real banner. Coordinates start at the
// bottom left, so a banner at the top has the larger y.
TEST_F(AdsOnScreen, BannersSitAtTheirPositionsAndAPressOnOneIsItsClick) {
    struct Case {
        std::string anchor;
        int width;
        float y;
        glm::vec2 expectedMin;
    };
    // This scale is 1.5 pixels per unit, so a 320 by 50 banner covers 480 by 75 pixels. At the top
    // it starts at x (1280 - 480) / 2 = 400 and y 720 - 75 = 645.
    const float dp = 720.0f / 480;
    for (const Case& c : std::vector<Case>{{"top", 320, 0, {(1280 - 320 * dp) / 2, 720 - 50 * dp}},
                                           {"bottom", 0, 0, {0, 0}},
                                           {"topRight", 320, 0, {1280 - 320 * dp, 720 - 50 * dp}},
                                           {"bottomLeft", 320, 0, {0, 0}},
                                           {"custom", 320, 100, {(1280 - 320 * dp) / 2, 720 - 100 - 50 * dp}}}) {
        const Rect r = AdOverlay::bannerRect(BannerSlot{"admob", "u", c.width, 50, c.anchor, c.y}, screen);
        EXPECT_NEAR(r.min.x, c.expectedMin.x, 0.01f) << c.anchor;
        EXPECT_NEAR(r.min.y, c.expectedMin.y, 0.01f) << c.anchor;
        // A width of 0 stands for a banner across the whole screen.
        EXPECT_NEAR(r.size.x, c.width ? c.width * dp : 1280, 0.01f) << c.anchor;
    }

    mobileads::BannerView banner("strip", mobileads::AdSize::banner, mobileads::AdPosition::top);
    int clicks = 0;
    banner.onAdOpening.subscribe([&](const Ref<Object>&, const mobileads::EventArgs&) { ++clicks; });
    banner.loadAd(mobileads::AdRequest::Builder().build());
    // The banner becomes visible only after a frame has let the load finish.
    engine.frame(1.0f / 60);
    ASSERT_EQ(sim.visibleBanners().size(), 1u);
    const Rect strip = AdOverlay::bannerRect(sim.visibleBanners()[0], screen);
    EXPECT_FALSE(overlay.press(sim, {centreOf(strip).x, 10}, screen))
        << "below the banner the game gets the press";
    EXPECT_TRUE(overlay.press(sim, centreOf(strip), screen));
    // The click reaches onAdOpening during the pump and not during the press.
    sim.pump();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace hp
