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

namespace hp {
namespace {

const std::string rifleCard = "/Canvas/RiflesPanel/Carousel/Strip/Rifle";

struct ShopScene {
    Engine engine;
    Store* store = nullptr;

    ShopScene() {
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
        frame();
    }
    bool badgeShown() { return store->OwnedImage->gameObject()->activeSelf(); }
};

TEST(Store, EachRatingBarShowsTheRatingItsTextReads) {
    const char* texts[7][4] = {{"2/10", "3/10", "4/10", "3/10"}, {"4/10", "5/10", "4/10", "5/10"},
                               {"6/10", "4/10", "5/10", "6/10"}, {"8/10", "5/10", "7/10", "8/10"},
                               {"7/10", "8/10", "8/10", "9/10"}, {"9/10", "8/10", "9/10", "8/10"},
                               {"9/10", "10/10", "9/10", "10/10"}};
    ShopScene shop;
    for (int slide = 0; slide < 7; ++slide) {
        shop.showSlide(slide);
        for (int slot = 0; slot < 4; ++slot) {
            const std::string shown = shop.store->PowerText[slot]->text;
            EXPECT_EQ(shown, texts[slide][slot]) << slide << "/" << slot;
            EXPECT_FLOAT_EQ(shop.store->PowerImage[slot]->fillAmount, std::stof(shown) / 10) << slide << "/" << slot;
        }
    }
    for (int outside : {-1, 7}) {
        shop.showSlide(outside);
        EXPECT_EQ(shop.store->PowerText[3]->text, "10/10") << outside;
    }
}

TEST(Store, OwnedBadgeFollowsTheTabShown) {
    ShopScene shop;
    PlayerPrefs::setInt("r_3", 1);
    shop.showSlide(3);
    EXPECT_TRUE(shop.badgeShown());
    shop.store->ChangePanel("snipers");
    shop.frame();
    EXPECT_FALSE(shop.badgeShown());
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
    EXPECT_EQ(PlayerPrefs::getInt("cash"), 100000 - 4500);
    shop.store->SniperEquip("_2");  // not owned
    EXPECT_FALSE(PlayerPrefs::hasKey("sniper"));
    for (const char* bad : {"", "1", "_", "_7", "_-1", "_1x", "_0"}) shop.store->RifleBuy(bad);
    EXPECT_EQ(PlayerPrefs::getInt("cash"), 100000 - 4500);
    EXPECT_EQ(PlayerPrefs::getInt("rifle"), 1);
    shop.store->BuyAllSniper();
    shop.store->BuyAllSniper();  // the package is owned already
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
    EXPECT_FALSE(notice.child(1)->activeSelf());
    shop.store->SniperBuy("_5");
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_TRUE(shop.at("/Canvas/GoldInapp").activeSelf());
}

TEST(Store, LogsRifleTwoOwnershipOnceWhenItsSlideComesIntoView) {
    ShopScene shop;
    const std::uint64_t before = processLog().lastNumber();
    shop.showSlide(2);
    for (int i = 0; i < 10; ++i) shop.frame();
    const auto lines = processLog().since(before);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const Log::Line& l) { return l.text == "0"; }), 1);
}

}  // namespace
}  // namespace hp
