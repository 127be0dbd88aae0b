#include <string>

#include "level_session.h"

namespace hp::scenario {
namespace {

const std::string completePanel = "/Canvas/CompletePanel";
const std::string window = completePanel + "/Window";

std::string star(int i) { return window + "/Stars/Star" + std::to_string(i) + "/Full"; }

struct Rewards : LevelSession {
    int cash() { return pref("cash"); }
    int gold() { return pref("gold"); }
    struct Paid {
        int cash, gold;
    };
    // On foot, a head shot is earned by a hit; the test gives it directly.
    Paid finishOnFoot(int level, bool headShot, bool inTime) {
        play(level, 1, inTime ? 100.0f : 0.5f);
        frames(3);
        if (headShot) setController("starHeadShot", 1);
        const Paid before{cash(), gold()};
        call("LevelComplete");
        return {cash() - before.cash, gold() - before.gold};
    }
    int starsShown() { return shown(star(1)) + shown(star(2)) + shown(star(3)); }
};

TEST(LevelRewards, CompletingTwicePaysOnceAndTheFrameCheckAddsNothing) {
    Rewards game;
    game.placedSoldiers = false;
    // The vehicle's intro holds the timer at 0, so a limit below it withholds the time star.
    game.play(3, 2, -1, 1);
    const int cash = game.cash(), gold = game.gold();
    game.killSoldier();
    game.frames(2);  // nothing left to kill: the vehicle's frame check completes, then keeps calling
    ASSERT_TRUE(game.shown(completePanel));
    game.parameter("currentTime", 100);  // a second completion would now earn the time star too
    game.call("LevelComplete");
    game.frames(4);
    EXPECT_EQ(game.cash(), cash + 400);
    EXPECT_EQ(game.gold(), gold + 5);
    EXPECT_EQ(game.pref("star2"), 2);
    EXPECT_EQ(game.text(window + "/Cash/Text"), "400");
    EXPECT_EQ(game.text(window + "/Gold/Text"), "5");
    EXPECT_EQ(game.starsShown(), 2);
    EXPECT_EQ(game.clock()["timeScale"], 0);
}

TEST(LevelRewards, OnlyABetterResultPaysAndThenTheWholeReward) {
    struct Replay {
        bool headShot, inTime;
        int stars, cashPaid, goldPaid;
    };
    // Each replay is compared with the latest stored result, not the best one.
    const Replay replays[] = {
        {true, true, 3, 600, 7},
        {true, false, 2, 0, 0},
        {false, false, 1, 0, 0},
        {false, true, 2, 400, 5},
        {false, true, 2, 0, 0},
    };
    Rewards game;
    for (const Replay& r : replays) {
        const Rewards::Paid paid = game.finishOnFoot(5, r.headShot, r.inTime);
        EXPECT_EQ(game.pref("star4"), r.stars);
        EXPECT_EQ(paid.cash, r.cashPaid) << r.stars << " stars";
        EXPECT_EQ(paid.gold, r.goldPaid) << r.stars << " stars";
        // The amounts are shown whether or not they are paid.
        EXPECT_EQ(game.text(window + "/Cash/Text"), std::to_string(200 * r.stars));
        EXPECT_EQ(game.starsShown(), r.stars);
    }
}

TEST(LevelRewards, FinishingExactlyAtTheTimeLimitEarnsTheTimeStar) {
    for (const auto& [frames, timeStar] : {std::pair{4, 1}, std::pair{5, 0}}) {
        Rewards game;
        game.play(2, 1, 1.0f);  // the first frame already counts one step
        game.frames(frames - 1);
        EXPECT_FLOAT_EQ(game.controller("GameStartTimer").get<float>(), frames * LevelSession::step);
        game.call("LevelComplete");
        EXPECT_EQ(game.controller("starTimeShot"), timeStar) << frames << " frames";
        EXPECT_EQ(game.pref("star1"), 1 + timeStar);
    }
}

TEST(LevelRewards, LevelsOnlyGrows) {
    Rewards game;
    game.setPref("levels", 8);
    game.finishOnFoot(3, false, true);
    EXPECT_EQ(game.pref("levels"), 8);
    game.finishOnFoot(9, false, true);
    EXPECT_EQ(game.pref("levels"), 9);
}

TEST(LevelRewards, TheHeadShotStarStartsOffOnFootAndOnInTheVehicle) {
    for (const auto& [mode, headShot] : {std::pair{1, 0}, std::pair{2, 1}}) {
        Rewards game;
        game.play(4, mode);
        EXPECT_EQ(game.controller("starHeadShot"), headShot) << "mode " << mode;
        EXPECT_EQ(game.controller("starBodyShot"), 1);
        EXPECT_EQ(game.controller("starTimeShot"), 0);
    }
}

}  // namespace
}  // namespace hp::scenario
