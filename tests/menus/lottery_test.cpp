/*
 * Checks the lottery screen: reading a prize from the wheel's angle, paying it out, and spending
 * gold on spins or energy. The Wheel fixture loads the real scene and either sets the angle and
 * calls check, or ends a running spin by calling stop, zeroing the speed and running a frame. The
 * last two tests use a MetaSession instead, which works the same scene through clicks and named
 * calls.
 */
#include "menus/lottery.h"

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/player_prefs.h"
#include "platform/scene_path.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "profile/spinReward.h"
#include "scenario/meta_a_session.h"

namespace hp {
namespace {

// The real lottery scene, started, with the persistent timer beside it.
struct Wheel {
    Engine engine;
    lottery* screen = nullptr;

    Wheel() {
        // Made before the scene is loaded, so that the timer already exists when the lottery
        // screen starts.
        engine.create("Timers")->addComponent<spinReward>();
        engine.scenes().loadNow(std::string("Lottery"), engine);
        engine.frame(1.0f / 60);
        screen = at("/Canvas/Lottery").getComponent<lottery>();
    }
    GameObject& at(std::string_view path) { return *ScenePath::findAbsolute(engine.scenes().loaded(), path); }
    // Turns the wheel about its z axis and reads the prize directly, with no spin involved.
    void stopAt(float degrees) {
        at("/Canvas/Lottery/Wheel").transform().setLocalEulerAngles({0, 0, degrees});
        screen->check();
    }
    // A single sum is enough to notice a payout in any of the three currencies.
    int balances() { return PlayerPrefs::getInt("cash") + PlayerPrefs::getInt("gold") + PlayerPrefs::getInt("energy"); }
};

TEST(lottery, PrizeShowsItsPictureAndAnimatesItsSegment) {
    struct Case {
        float degrees;
        const char* segment;
        const char* picture;
        bool keepsAspect;
    };
    // Only the energy picture is expected to keep its proportions; gold and cash fill the frame.
    for (const Case c : {Case{100, "Segment3", "prize_energy_5", true}, Case{200, "Segment5", "prize_gold_25", false},
                         Case{260, "Segment6", "prize_cash_2000", false}}) {
        Wheel w;
        w.stopAt(c.degrees);
        const Image& shown = *w.at("/Canvas/RewardPanel/Window/Prize").getComponent<Image>();
        EXPECT_EQ(shown.sprite.name, c.picture);
        EXPECT_EQ(shown.preserveAspect, c.keepsAspect) << c.degrees;
        EXPECT_TRUE(w.at(std::string("/Canvas/Lottery/Wheel/") + c.segment).getComponent<Animator>()->getBool("prize"));
    }
}

TEST(lottery, ASecondSpinRunsItsCourseEvenWhenTimeStands) {
    Wheel w;
    w.screen->Lottery();
    // Stopping, zeroing the speed and running one frame completes the first spin. What that leaves
    // behind must not end the second spin early.
    w.screen->stop();
    w.screen->Currentspeed = 0;
    w.at("/Canvas/Lottery/Wheel").transform().setLocalEulerAngles({0, 0, 10});
    w.engine.frame(1.0f / 60);
    ASSERT_FALSE(w.screen->isLottery) << "the first spin is over";
    // Taken after the first prize was paid, so only a payout from the second spin could change it.
    const int afterFirst = w.balances();
    // Frames still run while game time stands still, and the spin has to stay in progress through
    // all 30 of them.
    Time::setTimeScale(0);
    w.screen->Lottery();
    for (int i = 0; i < 30; ++i) w.engine.frame(1.0f / 60);
    EXPECT_TRUE(w.screen->isLottery);
    EXPECT_EQ(w.balances(), afterFirst) << "nothing paid before the wheel has run";
}

TEST(lottery, BuyingASpinNeedsItsPriceInGold) {
    Wheel w;
    PlayerPrefs::setInt("gold", 9);
    w.screen->BuySpin(10);
    // One gold short opens the purchase panel and leaves both the wheel and the balance alone.
    EXPECT_TRUE(w.at("/Canvas/GoldInapp").activeSelf());
    EXPECT_FALSE(w.screen->isLottery);
    EXPECT_EQ(PlayerPrefs::getInt("gold"), 9);
    // Subtracting a negative price would add 5 gold, so the balance must still be 9.
    w.screen->BuySpin(-5);
    EXPECT_EQ(PlayerPrefs::getInt("gold"), 9) << "a negative price is refused";
    EXPECT_FALSE(w.screen->isLottery);
    // A price equal to the whole balance is accepted and leaves 0.
    w.screen->BuySpin(9);
    EXPECT_EQ(PlayerPrefs::getInt("gold"), 0);
    EXPECT_TRUE(w.screen->isLottery);
    EXPECT_EQ(PlayerPrefs::getInt("spin"), -1);
}

TEST(lottery, EnergyForGoldWaitsForTheWheel) {
    Wheel w;
    w.screen->Lottery();
    // The wheel is turning, so the purchase is ignored and the 10 gold stay.
    w.screen->energyThroughGold(10);
    EXPECT_EQ(PlayerPrefs::getInt("gold"), 10);
    w.screen->stop();
    w.screen->Currentspeed = 0;
    w.engine.frame(1.0f / 60);
    // Read after the spin has ended, so that an energy prize from the wheel is not mistaken for
    // the purchase, which adds 15.
    const int energy = PlayerPrefs::getInt("energy");
    w.screen->energyThroughGold(10);
    EXPECT_EQ(PlayerPrefs::getInt("gold"), 0);
    EXPECT_EQ(PlayerPrefs::getInt("energy"), energy + 15);
}

// Coming back while the free spin cools down: the bought spin is there.
TEST(lottery, BackOnTheScreenDuringACooldownASpinCanBeBought) {
    scenario::MetaSession game;
    game.load("Lottery");
    game.frame();
    // Uses the free spin, which starts the cooldown. Loading the scene again then shows the screen
    // as a returning player finds it.
    game.click("/Canvas/Spin");
    game.load("Lottery");
    game.frame();
    EXPECT_FALSE(game.interactable("/Canvas/Spin"));
    EXPECT_TRUE(game.interactable("/Canvas/BuySpin"));
    EXPECT_TRUE(game.click("/Canvas/BuySpin")["clicked"].get<bool>());
    // The bought spin costs the 10 gold a new profile starts with.
    EXPECT_EQ(game.pref("gold"), 0);
    EXPECT_EQ(game.get("lottery", "isLottery", "/Canvas/Lottery"), true);
}

// The wheel's reading and the payout are callable by name.
TEST(lottery, CheckAndGiveRewardAreCallableFromTheConsole) {
    scenario::MetaSession game;
    game.load("Lottery");
    game.frame();
    game.run({{"op", "object"}, {"path", "/Canvas/Lottery/Wheel"}, {"localRotation", {0, 0, 45}}});
    game.run({{"op", "call"}, {"component", "lottery"}, {"method", "check"}});
    // 10 is the starting gold and 15 the prize at 45 degrees.
    EXPECT_EQ(game.pref("gold"), 10 + 15);
    game.run({{"op", "call"}, {"component", "lottery"}, {"method", "GiveReward"}, {"args", {"cash", 2000, 6}}});
    // The starting 500 cash plus the amount passed in; the angle set earlier plays no part in this
    // call.
    EXPECT_EQ(game.pref("cash"), 500 + 2000);
    EXPECT_EQ(game.text("/Canvas/RewardPanel/Window/Amount"), "2000 $");
}

}  // namespace
}  // namespace hp
