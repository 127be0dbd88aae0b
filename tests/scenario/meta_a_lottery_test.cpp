/*
 * Plays the lottery scene through the console and checks the spin, its cooldown and the balances
 * it leaves. Each test opens the scene on a fresh session and clicks for a spin, then either lets
 * the wheel run out or has stopAt put it at a known angle. The prize table turns an angle into a
 * profile key and an amount. Results are read back from the profile, labels and buttons, counting
 * from first balances of 500 cash, 10 gold and 15 energy.
 */
#include <cmath>

#include "meta_a_session.h"

namespace hp::scenario {
namespace {

const std::string spin = "/Canvas/Spin";
const std::string buySpin = "/Canvas/BuySpin";
const std::string clock = "/Canvas/Cooldown/Bar/Clock";
const std::string bar = "/Canvas/Cooldown/Bar/Fill";
const std::string wheel = "/Canvas/Lottery/Wheel";

struct Prize {
    const char* key;
    int amount;
};
// Segment k covers [45 (k - 1), 45 k) degrees.
const Prize prizes[] = {{"cash", 1500}, {"gold", 15}, {"energy", 5}, {"cash", 1000},
                        {"gold", 25},   {"cash", 2000}, {"energy", 10}, {"gold", 50}};

// Runs one frame after the load so the scene has started before a click, and hands back the same
// session so that click can be chained.
MetaSession& openLottery(MetaSession& game) {
    game.load("Lottery");
    game.frame();
    return game;
}

// Ends the run of the spin now and holds the wheel at `degrees`; the next frame reads it.
void stopAt(MetaSession& game, float degrees) {
    game.run({{"op", "call"}, {"component", "lottery"}, {"method", "stop"}});
    game.run({{"op", "set"}, {"component", "lottery"}, {"field", "Currentspeed"}, {"value", 0}});
    game.run({{"op", "object"}, {"path", wheel}, {"localRotation", {0, 0, degrees}}});
    game.frame();
}

TEST(MetaALottery, FirstSpinStoresSpinStartsCooldownAndPaysWhereTheWheelStops) {
    MetaSession game;
    openLottery(game);
    EXPECT_TRUE(game.interactable(spin));
    EXPECT_FALSE(game.active("/Canvas/Cooldown"));
    EXPECT_FALSE(game.hasPref("spin"));

    game.click(spin);
    EXPECT_EQ(game.pref("spin"), -1);
    EXPECT_FALSE(game.interactable(spin));
    EXPECT_TRUE(game.interactable(buySpin));
    EXPECT_EQ(game.text(clock), "10:00");
    EXPECT_EQ(game.fill(bar), 0.0f);
    game.frame();
    // One frame of 1/60 s leaves about 599.98 s, and the clock drops the fraction.
    EXPECT_EQ(game.text(clock), "09:59");
    EXPECT_FALSE(game.interactable(spin)) << "the cooldown keeps the free spin off";

    game.seconds(15);  // at most 7 s of running, then the slow-down
    EXPECT_TRUE(game.active("/Canvas/RewardPanel"));
    const float z = game.run({{"op", "object"}, {"path", wheel}})["rotation"][2].get<float>();
    // z = 100 gives floor(2.2) = 2, the third entry, 5 energy. z must lie in [0, 360) to stay
    // within the eight entries.
    const Prize& won = prizes[static_cast<int>(std::floor(z / 45))];
    const int before = std::string(won.key) == "cash" ? 500 : std::string(won.key) == "gold" ? 10 : 15;
    EXPECT_EQ(game.pref(won.key), before + won.amount) << "stopped at " << z;
    // The first balances add up to 525, so a second payment in any currency would show in this
    // sum.
    EXPECT_EQ(game.pref("cash") + game.pref("gold") + game.pref("energy"), 525 + won.amount) << "one prize only";

    game.seconds(600);
    EXPECT_TRUE(game.interactable(spin)) << "the free spin is back after the cooldown";
    EXPECT_FALSE(game.active("/Canvas/Cooldown"));
}

TEST(MetaALottery, PaysTheSegmentUnderThePointer) {
    struct Case {
        float degrees;
        const char* key;
        int balance;
        const char* shown;
    };
    // A segment owns its lower edge: 45.0 / 45 is 1, gold 15, while 44.9 / 45 still floors to 0,
    // cash 1500.
    for (const Case c : {Case{45.0f, "gold", 10 + 15, "15"}, Case{44.9f, "cash", 500 + 1500, "1500 $"},
                         Case{359.9f, "gold", 10 + 50, "50"}, Case{225.0f, "cash", 500 + 2000, "2000 $"}}) {
        MetaSession game;
        openLottery(game).click(spin);
        stopAt(game, c.degrees);
        EXPECT_EQ(game.pref(c.key), c.balance) << c.degrees;
        EXPECT_EQ(game.text("/Canvas/RewardPanel/Window/Amount"), c.shown) << c.degrees;
        EXPECT_FALSE(game.get("lottery", "isLottery", "/Canvas/Lottery").get<bool>());
    }
}

TEST(MetaALottery, CooldownIsLongerFromFiveLevelsAndItsBarFillsOverTheLast600Seconds) {
    MetaSession game;
    game.setPref("levels", 5);
    openLottery(game).click(spin);
    EXPECT_EQ(game.pref("reward"), 900);
    EXPECT_EQ(game.text(clock), "15:00");
    game.seconds(300.25f);
    EXPECT_EQ(game.text(clock), "09:59");
    // 599.75 s are left, but the bar follows the whole seconds on the clock: (600 - 599) / 600.
    // The unrounded time would give 0.25 / 600, well outside the tolerance.
    EXPECT_NEAR(game.fill(bar), 1.0f / 600, 1e-6f);
}

TEST(MetaALottery, PurchasesDuringASpinTakeNoGold) {
    MetaSession game;
    openLottery(game).click(spin);
    EXPECT_TRUE(game.click(buySpin)["clicked"].get<bool>());
    game.click("/Canvas/TopBar/Energy/Add");
    game.click("/Canvas/EnergyInapp/Window/BuyEnergy");
    EXPECT_EQ(game.pref("gold"), 10);
    EXPECT_EQ(game.pref("energy"), 15);
    // Still the count of the first spin, so the click on the buy button started no second one.
    EXPECT_EQ(game.pref("spin"), -1);

    stopAt(game, 100);  // energy 5: the wheel is idle again
    game.click("/Canvas/RewardPanel/Window/Collect");
    game.click(buySpin);
    EXPECT_EQ(game.pref("gold"), 0) << "a bought spin costs its price once idle";
    EXPECT_EQ(game.pref("spin"), -2);
    EXPECT_EQ(game.pref("reward"), 600) << "and restarts the cooldown";
}

}  // namespace
}  // namespace hp::scenario
