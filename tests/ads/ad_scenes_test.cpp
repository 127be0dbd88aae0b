// The shipped scenes driven through the console, as a tester reaches the ads:
// what shows, how the player ends it, and what that pays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace hp {
namespace {

// Plays the game through console commands alone. The engine is declared before the console that
// refers to it, so it is built first and destroyed last.
struct AdScenes : ::testing::Test {
    Engine engine;
    Console console{engine, 1.0f / 60};
    // Number of the last log line read; the console returns the lines after it.
    std::uint64_t logMark = 0;

    // Returns the answer even when it is an error, for tests that expect a refusal; run() is for
    // commands that must succeed.
    Json attempt(const Json& command) { return Json::parse(console.handleLine(command.dump())); }
    Json run(const Json& command) {
        const Json answer = attempt(command);
        EXPECT_EQ(answer.value("ok", false), true) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    // Advances in steps of a quarter second, so 3 seconds take 12 frames.
    void seconds(float t) { run({{"op", "seconds"}, {"t", t}, {"dt", 0.25}}); }
    void frame() { run({{"op", "frames"}, {"n", 1}}); }
    void click(const std::string& path) { run({{"op", "click"}, {"path", path}}); }
    Json act(const char* action) { return attempt({{"op", "ads"}, {"action", action}}); }
    // Null when no ad is on screen.
    Json showing() { return run({{"op", "ads"}})["showing"]; }
    Json get(const char* component, const char* field) {
        return run({{"op", "get"}, {"component", component}, {"field", field}})["value"];
    }
    Json call(const char* component, const char* method, Json arg = nullptr) {
        Json command{{"op", "call"}, {"component", component}, {"method", method}};
        // A null argument is left out of the command, so the method is called without one.
        if (!arg.is_null()) command["arg"] = arg;
        return run(command);
    }
    int energy() { return run({{"op", "prefs"}, {"key", "energy"}})["value"].get<int>(); }
    // Log lines since the last call.
    std::vector<std::string> newLog() {
        std::vector<std::string> out;
        const Json answer = run({{"op", "log"}, {"since", logMark}});
        for (const Json& line : answer["lines"]) {
            out.push_back(line["text"].get<std::string>());
            logMark = line["n"].get<std::uint64_t>();
        }
        return out;
    }
    // Compares whole lines, so the expected text must match what the game logs letter for letter.
    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The start scene moves on to the main menu within the three seconds. The log is emptied so
    // that tests see only their own lines. A failed ASSERT leaves this helper but not the test
    // that called it.
    void openMainMenu() {
        run({{"op", "load"}, {"scene", 0}});
        seconds(3);
        ASSERT_EQ(run({{"op", "time"}})["sceneName"], "MainMenu");
        newLog();
    }
    // The main menu's "Watch a video: +5 energy".
    void watchVideoForEnergy() {
        click("/Canvas/TopBar/Energy/Add");
        click("/Canvas/EnergyInapp/Window/Video");
    }
};

const std::string skippedLine = "Ad skipped. Son, I am dissapointed in you";
const std::string finishedLine = "Ad Finished. Rewarding player...";

// Energy starts at 15 and gains 5 for a video watched to its end: 20 after the video service, 25
// after Chartboost. The skipped ones in between leave it unchanged.
TEST_F(AdScenes, ARewardedVideoPaysOnlyWhenWatchedToItsEndOnEveryRewardedNetwork) {
    openMainMenu();
    ASSERT_EQ(energy(), 15);
    watchVideoForEnergy();
    const Json video = showing();
    EXPECT_EQ(video["network"], "video");
    EXPECT_EQ(video["kind"], "rewarded");
    seconds(1);
    EXPECT_EQ(act("skip")["ok"], true);
    // The result reaches the game in the frame after the ad ends, so the log and the energy are
    // read only then.
    frame();
    std::vector<std::string> log = newLog();
    EXPECT_TRUE(has(log, skippedLine));
    EXPECT_FALSE(has(log, finishedLine));
    EXPECT_EQ(energy(), 15) << "a skipped video pays nothing";

    watchVideoForEnergy();
    seconds(5);
    EXPECT_EQ(act("close")["ok"], true);
    frame();
    EXPECT_TRUE(has(newLog(), finishedLine));
    EXPECT_EQ(energy(), 20);

    // Without a video of the service, the sequence falls over to Chartboost's.
    run({{"op", "ads"}, {"network", "video"}, {"kind", "rewarded"}, {"ready", false}});
    // Both passes begin with nothing cached, since the first pass uses up its ad. The first click
    // therefore only starts caching, and the second one, after the wait, shows the ad.
    for (const char* ending : {"skip", "close"}) {
        watchVideoForEnergy();  // Chartboost has none cached yet: it caches one
        EXPECT_TRUE(showing().is_null());
        seconds(2.5f);
        watchVideoForEnergy();
        ASSERT_EQ(showing()["network"], "chartboost") << ending;
        // Closing is allowed only after the full length; skipping works straight away.
        if (std::string(ending) == "close") seconds(5);
        EXPECT_EQ(act(ending)["ok"], true);
        frame();
    }
    EXPECT_EQ(energy(), 25) << "only the video watched to its end paid";

    // The Audience Network's server verdict comes only for a video watched to its end.
    seconds(1);
    for (const char* ending : {"skip", "close"}) {
        call("FBManager", "ShowRewardedVideo");
        ASSERT_EQ(showing()["network"], "audience") << ending;
        if (std::string(ending) == "close") seconds(5);
        newLog();
        act(ending);
        // Leaves time for the server's verdict, which arrives after the close.
        seconds(1.5f);
        log = newLog();
        EXPECT_TRUE(has(log, "Rewarded video ad did close.")) << ending;
        // The close is logged for both endings, while the verdict must be there for the watched
        // video and missing for the skipped one.
        EXPECT_EQ(has(log, "Rewarded video ad validated by server"), std::string(ending) == "close") << ending;
    }
    // The verdict is only logged on this path; it adds no energy.
    EXPECT_EQ(energy(), 25);
}

TEST_F(AdScenes, TheConsoleEndsTheAdOnScreenAndReachesWhatFollows) {
    openMainMenu();
    call("AdManager", "ShowSequence", 0);  // the first request of a run shows nothing
    EXPECT_TRUE(showing().is_null());
    call("AdManager", "ShowSequence", 0);
    // The whole answer is compared, so close and skip must be missing from the actions at 0
    // seconds. The two refusals below give the reasons.
    EXPECT_EQ(showing(), Json::parse(R"({"network":"admob","kind":"interstitial","unit":"test-admob-interstitial",
                                         "seconds":0,"length":3,"actions":["click","destroy"]})"));
    EXPECT_EQ(act("close")["error"], "the ad can be closed after 3.0 s, it has shown 0.0 s");
    EXPECT_EQ(act("skip")["error"], "this ad cannot be skipped");
    EXPECT_EQ(get("AdManager", "adMob")["interstitialShowed"], true);

    seconds(3);
    EXPECT_EQ(act("close")["ok"], true);
    frame();
    EXPECT_TRUE(has(newLog(), "HandleInterstitialClosed event received"));
    const Json adMob = get("AdManager", "adMob");
    EXPECT_EQ(adMob["interstitialShowed"], false);
    // The close has already requested a replacement, but one frame is too short for it to arrive.
    EXPECT_EQ(adMob["interstitial"]["loaded"], false) << "a fresh interstitial loads: " << adMob;
    const Json loads = run({{"op", "ads"}, {"network", "admob"}, {"kind", "interstitial"}})["requests"];
    // One load from start-up and one caused by the close.
    EXPECT_EQ(std::count_if(loads.begin(), loads.end(), [](const Json& r) { return r["op"] == "load"; }), 2);

    call("FBManager", "ShowInterstitial");
    ASSERT_EQ(showing()["network"], "audience");
    act("click");
    frame();
    frame();  // delivered through the manager's next frame tick
    EXPECT_TRUE(has(newLog(), "Interstitial ad clicked."));
    seconds(3);
    act("close");
    frame();
    frame();
    EXPECT_TRUE(has(newLog(), "Interstitial ad did close."));
    const Json record = run({{"op", "ads"}, {"network", "audience"}, {"kind", "interstitial"}})["requests"];
    // A closed interstitial must be disposed of, not just hidden.
    EXPECT_TRUE(std::any_of(record.begin(), record.end(), [](const Json& r) { return r["op"] == "dispose"; }));

    call("FBManager", "ShowRewardedVideo");
    // Takes the ad away without a close event, which the manager has to report in a different way.
    act("destroy");
    frame();
    frame();
    EXPECT_TRUE(has(newLog(), "Rewarded video activity destroyed without being closed first."));
    EXPECT_TRUE(showing().is_null());

    click("/Canvas/TopBar/Back");  // the quit dialog shows the banner
    const Json banners = run({{"op", "ads"}})["banners"];
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]["unit"], "test-admob-banner");
    EXPECT_EQ(banners[0]["anchor"], "bottom");
    // The banner is picked by its position in the list of banners.
    EXPECT_EQ(attempt({{"op", "ads"}, {"action", "click"}, {"banner", 0}})["ok"], true);
    frame();
    EXPECT_TRUE(has(newLog(), "HandleAdLeftApplication event received"));
}

// The first pass presses Escape with no dialog open, which brings up the exit ad; the second
// presses it with the dialog open. The panel must stay as it was both times, so Escape neither
// opens nor closes it.
TEST_F(AdScenes, TheBackKeyOnTheMainMenuLeavesThroughTheExitAdAndLeavesTheQuitDialogAlone) {
    openMainMenu();
    seconds(1);  // the exit ad has loaded
    for (bool dialogOpen : {false, true}) {
        if (dialogOpen) click("/Canvas/TopBar/Back");
        run({{"op", "key"}, {"code", KeyCode::escape}, {"down", true}});
        frame();
        // The key has to be released, or the second pass would not count as a new press.
        run({{"op", "key"}, {"code", KeyCode::escape}, {"down", false}});
        frame();
        EXPECT_EQ(run({{"op", "object"}, {"path", "/Canvas/QuitPanel"}})["active"], dialogOpen);
        if (!dialogOpen) {
            ASSERT_EQ(showing()["network"], "startapp");
            EXPECT_EQ(act("destroy")["ok"], true);  // taken away: the player stays in the game
            // Gives a wrongly requested quit time to show up before the check.
            seconds(1);
            EXPECT_FALSE(engine.quitRequested());
        }
    }
    // No exit ad is loaded any more: the SDK sends its exit at once.
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(AdScenes, TheExitAdClosedLeavesTheGame) {
    openMainMenu();
    seconds(1);
    run({{"op", "key"}, {"code", KeyCode::escape}, {"down", true}});
    frame();
    run({{"op", "key"}, {"code", KeyCode::escape}, {"down", false}});
    frame();
    ASSERT_EQ(showing()["network"], "startapp");
    // The ad must stay up for three seconds before it can be closed. Until then the game keeps
    // running; the close is what ends it.
    seconds(3);
    EXPECT_FALSE(engine.quitRequested());
    act("close");
    frame();
    EXPECT_TRUE(engine.quitRequested());
}

// Opened directly, the screen works with its own managers, without a visit to the start scene.
TEST_F(AdScenes, TheAdTestScreenLoadsByNameAndItsButtonsReachTheAds) {
    run({{"op", "load"}, {"scene", "AdTest"}});
    frame();
    click("/Canvas/Mediation/Sequence4");
    EXPECT_EQ(showing()["kind"], "rewarded");
    act("skip");
    frame();
    EXPECT_TRUE(has(newLog(), skippedLine));

    click("/Canvas/Audience/ShowBanner");
    // The banner needs time to load before it is listed.
    seconds(1);
    const Json banners = run({{"op", "ads"}})["banners"];
    EXPECT_TRUE(std::any_of(banners.begin(), banners.end(),
                            [](const Json& b) { return b["network"] == "audience" && b["anchor"] == "top"; }))
        << banners;
    click("/Canvas/Audience/HideBanner");
    EXPECT_TRUE(has(newLog(), "AdViewTest was destroyed!"));

    // After the start scene, the screen's own managers give way to the persistent ones.
    run({{"op", "load"}, {"scene", 0}});
    // The start scene's managers outlive this change of scene, so for a moment there are two of
    // each. One frame later just one may be left.
    run({{"op", "load"}, {"scene", "AdTest"}});
    frame();
    for (const char* manager : {"AdManager", "FacebookADS"})
        EXPECT_EQ(run({{"op", "find"}, {"component", manager}})["paths"].size(), 1u) << manager;
}

TEST_F(AdScenes, TheAdManagersStaticsAndStateAnswerTheConsole) {
    openMainMenu();
    // The console answers a component with the path of its object.
    EXPECT_EQ(call("AdManager", "Instance")["value"], "/AdManager");
    EXPECT_EQ(call("FBManager", "Instance")["value"], "/FBManager");
    EXPECT_EQ(call("FacebookADS", "Instance")["value"], "/FacebookADS");
    EXPECT_EQ(get("FBManager", "_instance"), "/FBManager");
    EXPECT_EQ(get("AdManager", "releaseDate"), "2020-01-01 00:00:00");
    EXPECT_EQ(call("AdManager", "ShowAdsForTimeCheck")["value"], true);
    // Setting takes a bare date, while reading gives a time as well. The new value takes effect at
    // the next check.
    run({{"op", "set"}, {"component", "AdManager"}, {"field", "releaseDate"}, {"value", "2999-12-31"}});
    EXPECT_EQ(call("AdManager", "ShowAdsForTimeCheck")["value"], false);
    // A refusal is expected here. The fallback of true makes an answer without "ok" fail the test
    // as well.
    EXPECT_EQ(attempt({{"op", "set"}, {"component", "AdManager"}, {"field", "releaseDate"}, {"value", "2021-02-30"}})
                  .value("ok", true),
              false);

    const Json adMob = get("AdManager", "adMob");
    EXPECT_EQ(adMob["bannerView"]["unit"], "test-admob-banner");
    EXPECT_EQ(adMob["bannerView"]["visible"], false) << "the main menu hides the banner";
    EXPECT_EQ(adMob["interstitialID"], "test-admob-interstitial");
    EXPECT_EQ(adMob["interstitialFailedCounter"], 0);
    // Changes one field inside the wrapper, as if it had failed too often; the sequence then shows
    // nothing.
    run({{"op", "set"}, {"component", "AdManager"}, {"field", "adMob"}, {"value", {{"interstitialStopped", true}}}});
    call("AdManager", "ShowSequence", 3);
    EXPECT_TRUE(showing().is_null()) << "a stopped wrapper shows nothing: " << showing();
    // The error names the full path to the field that cannot be written.
    EXPECT_EQ(attempt({{"op", "set"}, {"component", "AdManager"}, {"field", "adMob"}, {"value", {{"bannerView", nullptr}}}})
                  ["error"],
              "AdManager.adMob: bannerView: read-only");

    EXPECT_EQ(get("FBManager", "interstitialAd")["placement"], "test-audience-interstitial");
    // Already loaded when the menu opens, whereas the banner view stays null until a banner is
    // asked for.
    EXPECT_EQ(get("FBManager", "rewardedVideoAd")["loaded"], true);
    EXPECT_TRUE(get("FBManager", "adView").is_null());
    EXPECT_EQ(get("FacebookADS", "rewardedVideoAd")["placement"], "test-audience-interstitial");
    EXPECT_EQ(get("FacebookADS", "isRewardedUsed"), false);
}

}  // namespace
}  // namespace hp
