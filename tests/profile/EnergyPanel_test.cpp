/*
 * Checks the panel that shows stored energy and gold, runs the low-energy countdown and sells
 * energy for gold. Balances live in PlayerPrefs: a test writes them, calls refresh() or
 * energyThroughGold(), and then reads the labels, the stored values and which offers are open.
 * Each Screen has its own Engine, so every case starts with an empty profile.
 */
#include "profile/EnergyPanel.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hp {
namespace {

// One screen's worth of labels and panels, with the offers open.
struct Screen {
    // Members are initialised in the order they are declared, so the engine must stay first and
    // the panel last: the labels and objects are created through the engine, and the panel takes
    // pointers to them.
    Engine engine;
    Text* energy = label("Energy");
    Text* gold = label("Gold");
    GameObject* countdown = engine.create("EnergyWait");
    Image* bar = engine.create("Fill", countdown)->addComponent<Image>();
    Text* clock = engine.create("Time", countdown)->addComponent<Text>();
    GameObject* cashOffer = engine.create("CashInapp");
    GameObject* goldOffer = engine.create("GoldInapp");
    GameObject* energyOffer = engine.create("EnergyInapp");
    GameObject* extra = engine.create("KeepGoing");
    EnergyPanel panel{energy, gold, countdown, {cashOffer, goldOffer, energyOffer, extra}};

    Text* label(const char* name) { return engine.create(name)->addComponent<Text>(); }
};

// The bar stays empty until the last minute and then fills as (60 - timer) / 60: 30 seconds left
// give 0.5, 59 give 1/60 and 0 gives a full bar. At 60 and above the fill is held at 0, while the
// clock goes on showing minutes and seconds.
TEST(EnergyPanel, CountdownShowsTimeAndLastMinuteBar) {
    struct Case {
        int energy;
        int timer;
        const char* clock;
        float fill;
    };
    for (const Case c : {Case{8, 119, "01:59", 0.0f}, Case{8, 30, "00:30", 0.5f}, Case{0, 60, "01:00", 0.0f},
                         Case{5, 59, "00:59", 1.0f / 60}, Case{8, 0, "00:00", 1.0f}}) {
        Screen s;
        PlayerPrefs::setInt("energy", c.energy);
        PlayerPrefs::setInt("energyTimer", c.timer);
        s.panel.refresh();
        EXPECT_TRUE(s.countdown->activeSelf());
        EXPECT_EQ(s.clock->text, c.clock) << c.timer;
        EXPECT_NEAR(s.bar->fillAmount.get(), c.fill, 1e-6f) << c.timer;
        EXPECT_EQ(s.energy->text, std::to_string(c.energy));
    }
}

// Nine is the first energy value without a countdown, as eight still shows one above. The value -1
// means that nothing is stored; the panel then shows the default of 15, which is also too high for
// a countdown.
TEST(EnergyPanel, CountdownHiddenFromNineAndForAFreshProfile) {
    for (const int energy : {9, 40, -1}) {
        Screen s;
        if (energy >= 0) PlayerPrefs::setInt("energy", energy);
        s.panel.refresh();
        EXPECT_FALSE(s.countdown->activeSelf()) << energy;
        EXPECT_EQ(s.energy->text, energy >= 0 ? std::to_string(energy) : "15");
    }
}

TEST(EnergyPanel, EnergyForExactGoldLeavesNoneAndClosesEveryOffer) {
    Screen s;
    PlayerPrefs::setInt("gold", 10);
    PlayerPrefs::setInt("energy", 2);
    // A price equal to the balance is accepted. The purchase adds 15 energy, so 2 becomes 17.
    EXPECT_TRUE(s.panel.energyThroughGold(10));
    EXPECT_EQ(PlayerPrefs::getInt("gold"), 0);
    EXPECT_EQ(PlayerPrefs::getInt("energy"), 17);
    EXPECT_EQ(s.gold->text, "0");
    EXPECT_EQ(s.energy->text, "17");
    for (GameObject* o : {s.cashOffer, s.goldOffer, s.energyOffer, s.extra}) EXPECT_FALSE(o->activeSelf()) << o->name;
}

TEST(EnergyPanel, TooLittleGoldSwapsEnergyOfferForGoldOffer) {
    Screen s;
    PlayerPrefs::setInt("gold", 9);
    PlayerPrefs::setInt("energy", 2);
    // Closed first, so that finding it open afterwards proves that the refused purchase opened it.
    s.goldOffer->setActive(false);
    EXPECT_FALSE(s.panel.energyThroughGold(10));
    EXPECT_EQ(PlayerPrefs::getInt("gold"), 9);
    EXPECT_EQ(PlayerPrefs::getInt("energy"), 2);
    EXPECT_FALSE(s.energyOffer->activeSelf());
    EXPECT_TRUE(s.goldOffer->activeSelf());
    // Only the energy offer is swapped out; the cash offer keeps its state.
    EXPECT_TRUE(s.cashOffer->activeSelf());
}

// Taking away a price of -10 would raise the gold from 5 to 15 and hand out energy too. The
// refusal must write nothing, not even the energy key, and unlike a lack of gold it leaves the
// energy offer open.
TEST(EnergyPanel, NegativePriceIsRefused) {
    Screen s;
    PlayerPrefs::setInt("gold", 5);
    EXPECT_FALSE(s.panel.energyThroughGold(-10));
    EXPECT_EQ(PlayerPrefs::getInt("gold"), 5);
    EXPECT_FALSE(PlayerPrefs::hasKey("energy"));
    EXPECT_TRUE(s.energyOffer->activeSelf());
}

TEST(EnergyPanel, OffersOpenOneByOneAndCloseTogether) {
    Screen s;
    s.panel.offers.closeAll();
    s.panel.offers.openGold();
    EXPECT_TRUE(s.goldOffer->activeSelf());
    EXPECT_FALSE(s.cashOffer->activeSelf());
    s.panel.offers.openCash();
    s.panel.offers.openEnergy();
    EXPECT_TRUE(s.cashOffer->activeSelf() && s.energyOffer->activeSelf());
    // The copy refers to the same objects as the original, so closing through it is visible on the
    // screen.
    EnergyPanel withoutExtra = s.panel;
    withoutExtra.offers.extra = {};
    // The first closeAll() closed this one too, so it is reopened to show that a panel without an
    // extra offer closes the other three and leaves it alone.
    s.extra->setActive(true);
    withoutExtra.offers.closeAll();
    EXPECT_FALSE(s.cashOffer->activeSelf() || s.goldOffer->activeSelf() || s.energyOffer->activeSelf());
    EXPECT_TRUE(s.extra->activeSelf());
}

}  // namespace
}  // namespace hp
