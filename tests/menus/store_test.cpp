/*
 * Exercises the shop in two ways: ShopScene calls Store directly, and ShopSession goes through
 * console operations and clicks. Purchases and equipment are read back from preferences, where r_N
 * and s_N mark owned weapons and cash and gold hold the balances. The ratings and the owned badge
 * follow SliderMenu::currentweapon, so tests that need a fixed slide disable both carousels first.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/SliderMenu.h"
#include "menus/Store.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/scene_path.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/spinReward.h"
#include "scenario/meta_a_session.h"

namespace hp {
namespace {

const std::string rifleCard = "/Canvas/RiflesPanel/Carousel/Strip/Rifle";

struct ShopScene {
    Engine engine;
    Store* store = nullptr;

    ShopScene() {
        // The static slide index may still hold an earlier test's value, so it is reset before the
        // scene's first frame reads it.
        SliderMenu::currentweapon = 0;
        engine.create("Timers")->addComponent<spinReward>();
        engine.scenes().loadNow(std::string("Shop"), engine);
        store = at("/Shop").getComponent<Store>();
        frame();
    }
    void frame() { engine.frame(1.0f / 60); }
    GameObject& at(const std::string& path) { return *ScenePath::findAbsolute(engine.scenes().loaded(), path); }
    void showSlide(int slide) {
        // The carousel publishes the slide in view every frame; stop it to pin one.
        for (const char* page : {"/Canvas/RiflesPanel/Carousel", "/Canvas/SnipersPanel/Carousel"})
            at(page).getComponent<SliderMenu>()->setEnabled(false);
        SliderMenu::currentweapon = slide;
        // The badge and the ratings are refreshed by a frame, so one has to run before a test
        // looks at them.
        frame();
    }
    bool badgeShown() { return store->OwnedImage->gameObject()->activeSelf(); }
};

// The shop driven through the console; the ratings along the bottom.
struct ShopSession : scenario::MetaSession {
    ShopSession() {
        SliderMenu::currentweapon = 0;
        load("Shop");
        frame();
    }
    std::string ratingText(int slot) { return text("/Canvas/Power/Rating" + std::to_string(slot) + "/Value"); }
    float ratingBar(int slot) { return fill("/Canvas/Power/Rating" + std::to_string(slot) + "/Bar/Fill"); }
    Json call(const char* method, const Json& arg) {
        return run({{"op", "call"}, {"component", "Store"}, {"method", method}, {"arg", arg}});
    }
};

// Text and bar of a slot are set apart: 0.5 beside "2/10" is the table's own figure.
TEST(Store, EachRatingSlotShowsTheTextAndTheBarOfItsTableRow) {
    const char* texts[7][4] = {{"2/10", "3/10", "4/10", "3/10"}, {"4/10", "5/10", "4/10", "5/10"},
                               {"6/10", "4/10", "5/10", "6/10"}, {"8/10", "5/10", "7/10", "8/10"},
                               {"7/10", "8/10", "8/10", "9/10"}, {"9/10", "8/10", "9/10", "8/10"},
                               {"9/10", "10/10", "9/10", "10/10"}};
    // The last row differs from its texts as well: slot 3 reads 10/10 while its bar stands at 0.9.
    const float bars[7][4] = {{0.5f, 0.3f, 0.4f, 0.3f}, {0.4f, 0.5f, 0.4f, 0.5f}, {0.6f, 0.4f, 0.5f, 0.6f},
                              {0.8f, 0.5f, 0.7f, 0.8f}, {0.7f, 0.8f, 0.8f, 0.9f}, {0.9f, 0.8f, 0.9f, 0.8f},
                              {0.9f, 1.0f, 0.9f, 0.9f}};
    ShopSession shop;
    // The carousels publish the slide in view every frame; stop them to pin one.
    for (const char* page : {"/Canvas/RiflesPanel/Carousel", "/Canvas/SnipersPanel/Carousel"})
        shop.run({{"op", "set"}, {"component", "SliderMenu"}, {"field", "enabled"}, {"path", page}, {"value", false}});
    // The order matters: -1 and 7 come after 6, so the row that stays is row 6. After slide 2 the
    // same values would be expected to leave row 2.
    for (int slide : {0, 1, 2, 3, 4, 5, 6, -1, 7}) {
        shop.run({{"op", "set"}, {"component", "SliderMenu"}, {"field", "currentweapon"}, {"value", slide}});
        shop.frame();
        const int row = slide < 0 || slide > 6 ? 6 : slide;  // outside the table the last row stays
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(shop.ratingText(slot), texts[row][slot]) << slide << "/" << slot;
            EXPECT_FLOAT_EQ(shop.ratingBar(slot), bars[row][slot]) << slide << "/" << slot;
        }
    }
}

// Each tab has its own carousel; the one shown opens at the slide in view.
TEST(Store, SwitchingTabsWithSlideThreeCentredKeepsRowThreeAndTheBadgeFollowsTheTab) {
    ShopSession shop;
    // Only sniper 3 is owned, so the badge has to differ between the tabs although both show slide
    // 3.
    shop.setPref("s_3", 1);
    for (int i = 0; i < 3; ++i) shop.click("/Canvas/RiflesPanel/NextSlide");
    // After 180 frames the remaining distance is 0.9^180 of the start, far below anything that
    // could change the slide.
    shop.run({{"op", "frames"}, {"n", 180}});  // the carousel eases a tenth of the way each frame
    ASSERT_EQ(shop.get("SliderMenu", "currentweapon", "/Canvas/RiflesPanel/Carousel"), 3);
    EXPECT_FALSE(shop.active("/Canvas/Owned")) << "rifle 3 is not owned";

    shop.click("/Canvas/Tabs/Snipers");
    // Every frame is checked, not just the last, since a carousel that opened at another slide and
    // eased over would show other rows on the way.
    for (int frame = 0; frame < 30; ++frame) {
        shop.frame();
        ASSERT_EQ(shop.ratingText(0), "8/10") << "frame " << frame;
    }
    EXPECT_EQ(shop.get("SliderMenu", "currentweapon", "/Canvas/SnipersPanel/Carousel"), 3);
    EXPECT_FLOAT_EQ(shop.ratingBar(3), 0.8f);
    EXPECT_TRUE(shop.active("/Canvas/Owned")) << "sniper 3 is";

    shop.click("/Canvas/Tabs/Rifles");
    shop.frame();
    EXPECT_EQ(shop.ratingText(3), "8/10");
    EXPECT_FALSE(shop.active("/Canvas/Owned"));
}

// Only "_N" as written names weapon N; "_01" is not weapon 1.
TEST(Store, WeaponNamesAreExactlyUnderscoreAndTheNumber) {
    ShopSession shop;
    shop.setPref("cash", 100000);
    for (const char* name : {"_01", "_+1", "_1 ", " _1", "_1.0"}) {
        shop.call("RifleBuy", name);
        shop.call("SniperBuy", name);
    }
    shop.call("RiflesEquip", "_00");
    // An unchanged balance shows that none of the spellings was taken for a weapon, even though
    // there was money for a purchase.
    EXPECT_EQ(shop.pref("cash"), 100000);
    EXPECT_FALSE(shop.hasPref("r_1"));
    EXPECT_FALSE(shop.hasPref("rifle"));
    shop.call("RifleBuy", "_1");
    EXPECT_EQ(shop.pref("cash"), 100000 - 4500);
    // Buying also equips, so the rifle preference changes without a separate RiflesEquip call.
    EXPECT_EQ(shop.pref("rifle"), 1);
}

TEST(Store, TheBackKeyGoesBackToTheMainMenuAsTheBackButtonDoes) {
    ShopSession shop;
    // Pressing and releasing are separate operations with a frame between them, which lets the
    // test see that the press alone leaves the Shop scene in place.
    shop.run({{"op", "key"}, {"code", 27}, {"down", true}});
    shop.frame();
    EXPECT_EQ(shop.run({{"op", "time"}})["sceneName"], "Shop") << "on release, not on press";
    shop.run({{"op", "key"}, {"code", 27}, {"down", false}});
    const Json waited = shop.run({{"op", "wait"}, {"scene", 1}, {"timeout", 1}});
    EXPECT_EQ(waited["held"], true);
}

TEST(Store, OwnedBadgeFollowsTheTabShown) {
    ShopScene shop;
    // The mark is for rifle 3 alone; sniper 3 has its own key, s_3, and stays unowned.
    PlayerPrefs::setInt("r_3", 1);
    shop.showSlide(3);
    EXPECT_TRUE(shop.badgeShown());
    shop.store->ChangePanel("snipers");
    shop.frame();
    EXPECT_FALSE(shop.badgeShown());
    // Changing the tab keeps slide 3, so slot 0 still shows that row's 8/10.
    EXPECT_EQ(shop.store->PowerText[0]->text, "8/10");
    shop.store->ChangePanel("rifles");
    shop.frame();
    EXPECT_TRUE(shop.badgeShown());
}

TEST(Store, NothingIsChargedOrGivenForNothing) {
    ShopScene shop;
    PlayerPrefs::setInt("cash", 100000);
    PlayerPrefs::setInt("gold", 10000);
    shop.store->RifleBuy("_1");
    shop.store->RifleBuy("_1");  // owned already: only equips
    // Two calls cost 4500 once: the second finds r_1 set and takes no money.
    EXPECT_EQ(PlayerPrefs::getInt("cash"), 100000 - 4500);
    shop.store->SniperEquip("_2");  // not owned
    EXPECT_FALSE(PlayerPrefs::hasKey("sniper"));
    // Covers an empty name, a missing underscore or number, numbers outside the range sold, a
    // negative one and trailing text. Each must leave the balance and the equipped rifle 1 alone.
    for (const char* bad : {"", "1", "_", "_7", "_-1", "_1x", "_0"}) shop.store->RifleBuy(bad);
    EXPECT_EQ(PlayerPrefs::getInt("cash"), 100000 - 4500);
    EXPECT_EQ(PlayerPrefs::getInt("rifle"), 1);
    shop.store->BuyAllSniper();
    shop.store->BuyAllSniper();  // the package is owned already
    // The package costs 2500 gold once and marks its snipers as owned, s_5 among them.
    EXPECT_EQ(PlayerPrefs::getInt("gold"), 10000 - 2500);
    EXPECT_EQ(PlayerPrefs::getInt("s_5"), 1);
}

TEST(Store, NotEnoughNoticeShowsAgainAfterItWasClosed) {
    ShopScene shop;
    GameObject& notice = shop.at("/Canvas/NotEnough");
    shop.store->RifleBuy("_3");
    EXPECT_TRUE(notice.activeSelf());
    shop.store->Shop("notEnoughCoins");
    EXPECT_TRUE(notice.child(1)->activeSelf());
    shop.store->Shop("close");
    EXPECT_FALSE(notice.activeSelf());
    // Closing has to switch off the inner child as well as the panel, so that the next shortage
    // starts from a closed notice.
    EXPECT_FALSE(notice.child(1)->activeSelf());
    shop.store->SniperBuy("_5");
    EXPECT_TRUE(notice.activeSelf());
    // A shortage for this sniper opens the gold offer along with the notice.
    EXPECT_TRUE(shop.at("/Canvas/GoldInapp").activeSelf());
}

TEST(Store, LogsRifleTwoOwnershipOnceWhenItsSlideComesIntoView) {
    ShopScene shop;
    // Marks the log's end so that lines written while the scene loaded are not counted.
    const std::uint64_t before = processLog().lastNumber();
    shop.showSlide(2);
    for (int i = 0; i < 10; ++i) shop.frame();
    const auto lines = processLog().since(before);
    // The slide is in view for eleven frames, one from showSlide and ten from the loop, yet the
    // ownership value 0 may be logged only once.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const Log::Line& l) { return l.text == "0"; }), 1);
}

}  // namespace
}  // namespace hp
