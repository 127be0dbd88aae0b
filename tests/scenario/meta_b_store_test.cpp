/*
 * Checks the weapon shop: what a fresh profile owns, what each weapon and the rifle package cost,
 * and what a purchase writes. Each test opens the shop on its own session, sets a balance in the
 * profile and clicks a card. It then compares the profile keys with what the card shows, since
 * ownership and the equipped weapon must agree in both places.
 */
#include <string>

#include "menus/SliderMenu.h"
#include "meta_a_session.h"

namespace hp::scenario {
namespace {

const std::string rifleCard = "/Canvas/RiflesPanel/Carousel/Strip/Rifle";
const std::string sniperCard = "/Canvas/SnipersPanel/Carousel/Strip/Sniper";

struct Shop : MetaSession {
    Shop() {
        // A static field outlives the session, so it is reset before the scene loads; otherwise
        // one test's choice would reach the next.
        SliderMenu::currentweapon = 0;
        load("Shop");
        frame();
    }
    std::string label(const std::string& card) { return text(card + "/Owned/Label"); }
    bool activeSelf(const std::string& path) { return run({{"op", "object"}, {"path", path}})["activeSelf"].get<bool>(); }
    // Needs both halves, the owned mark on and the buy button off. It reads each object's own
    // flag, so sniper cards can be checked without opening their tab.
    bool owned(const std::string& card) { return activeSelf(card + "/Owned") && !activeSelf(card + "/Buy"); }
};

TEST(MetaBStore, FreshProfileOwnsAndEquipsWeaponZeroWithoutWeaponKeys) {
    Shop shop;
    EXPECT_EQ(shop.text(cashLabel), "500");
    EXPECT_EQ(shop.text(goldLabel), "10");
    EXPECT_EQ(shop.text(energyLabel), "15");
    for (const std::string& card : {rifleCard, sniperCard}) {
        EXPECT_TRUE(shop.owned(card + "0")) << card;
        EXPECT_EQ(shop.label(card + "0"), "Equiped") << card;
        EXPECT_FALSE(shop.owned(card + "1")) << card;
    }
    EXPECT_TRUE(shop.active("/Canvas/Owned"));
    // Weapon 0 is owned and equipped by default alone; opening the shop must not write that into
    // the profile.
    for (const char* key : {"rifle", "sniper", "r_0", "s_0", "r_1", "s_1"}) EXPECT_FALSE(shop.hasPref(key)) << key;
}

TEST(MetaBStore, EveryWeaponSellsForThePriceOnItsCardAndIsEquipped) {
    struct Case {
        std::string card;
        int number;
        std::string currency;
    };
    const Case cases[] = {{rifleCard, 1, "cash"},  {rifleCard, 2, "gold"},  {rifleCard, 3, "cash"},
                          {rifleCard, 4, "cash"},  {rifleCard, 5, "cash"},  {rifleCard, 6, "gold"},
                          {sniperCard, 1, "cash"}, {sniperCard, 2, "cash"}, {sniperCard, 3, "gold"},
                          {sniperCard, 4, "cash"}, {sniperCard, 5, "gold"}};
    for (const Case& c : cases) {
        // A new shop for each weapon, so weapon 0 is the equipped one before the purchase and must
        // be the one that changes to "Equip" after it.
        Shop shop;
        const std::string card = c.card + std::to_string(c.number);
        const bool rifle = c.card == rifleCard;
        if (!rifle) shop.click("/Canvas/Tabs/Snipers");
        std::string price = shop.text(card + "/Buy/Price");
        // std::stoi stops at a space, so a price grouped as "4 500" would read as 4.
        std::erase(price, ' ');
        // One below the price must be refused and open the panel of the missing currency; the
        // exact price must then go through and leave 0.
        shop.setPref(c.currency, std::stoi(price) - 1);
        shop.click(card + "/Buy");
        EXPECT_FALSE(shop.owned(card)) << card << " at one below " << price;
        EXPECT_TRUE(shop.active(c.currency == "cash" ? "/Canvas/CashInapp" : "/Canvas/GoldInapp")) << card;
        EXPECT_TRUE(shop.active("/Canvas/NotEnough")) << card;

        shop.setPref(c.currency, std::stoi(price));
        shop.click(card + "/Buy");
        EXPECT_EQ(shop.pref(c.currency), 0) << card;
        EXPECT_EQ(shop.pref(rifle ? "rifle" : "sniper"), c.number) << card;
        EXPECT_EQ(shop.pref((rifle ? "r_" : "s_") + std::to_string(c.number)), 1) << card;
        EXPECT_TRUE(shop.owned(card)) << card;
        EXPECT_EQ(shop.label(card), "Equiped") << card;
        EXPECT_EQ(shop.label(c.card + "0"), "Equip") << card;
    }
}

TEST(MetaBStore, AssaultRifleOneForExactly4500CashLeavesNothing) {
    Shop shop;
    shop.setPref("cash", 4500);
    shop.click(rifleCard + "1/Buy");
    EXPECT_EQ(shop.pref("cash"), 0);
    EXPECT_EQ(shop.text(cashLabel), "0");
    EXPECT_EQ(shop.pref("rifle"), 1);
    // Owned now: the card offers equipping, and re-equipping weapon 0 costs nothing.
    shop.click(rifleCard + "0/Owned");
    EXPECT_EQ(shop.pref("rifle"), 0);
    EXPECT_EQ(shop.label(rifleCard + "1"), "Equip");
}

TEST(MetaBStore, AllRiflesPackageNeeds2000GoldAndKeepsTheEquippedRifle) {
    Shop shop;
    // A fresh profile has no such key. Writing 0 lets the check at the end tell a kept choice from
    // one the package replaced.
    shop.setPref("rifle", 0);
    shop.click("/Canvas/Tabs/Packages");
    shop.setPref("gold", 1999);
    shop.click("/Canvas/ElitePackage/Window/Rifles/Buy");
    EXPECT_EQ(shop.pref("gold"), 1999);
    EXPECT_FALSE(shop.hasPref("r_1"));
    EXPECT_FALSE(shop.active("/Canvas/ElitePackage"));
    EXPECT_TRUE(shop.active("/Canvas/GoldInapp"));

    // The refusal closed the package window and opened the gold panel, so the way back goes
    // through the tab again.
    shop.click("/Canvas/GoldInapp/Window/Close");
    shop.click("/Canvas/Tabs/Packages");
    shop.setPref("gold", 2000);
    shop.click("/Canvas/ElitePackage/Window/Rifles/Buy");
    shop.run({{"op", "frames"}, {"n", 2}});  // the store reloads itself, then starts again
    EXPECT_EQ(shop.pref("gold"), 0);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(shop.pref("r_" + std::to_string(n)), 1) << n;
        EXPECT_TRUE(shop.owned(rifleCard + std::to_string(n))) << n;
    }
    EXPECT_EQ(shop.pref("allRifles"), 1);
    EXPECT_EQ(shop.pref("rifle"), 0);
    EXPECT_EQ(shop.label(rifleCard + "0"), "Equiped");
    // The rifle package must leave the snipers alone: no key for them, and their own package still
    // on sale.
    EXPECT_FALSE(shop.hasPref("s_1"));
    EXPECT_FALSE(shop.activeSelf("/Canvas/ElitePackage/Window/Rifles/Buy"));
    EXPECT_TRUE(shop.activeSelf("/Canvas/ElitePackage/Window/Rifles/Owned"));
    EXPECT_TRUE(shop.activeSelf("/Canvas/ElitePackage/Window/Snipers/Buy"));
}

}  // namespace
}  // namespace hp::scenario
