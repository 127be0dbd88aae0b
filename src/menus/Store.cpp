/*
 * Runs the shop screen: it sells and equips weapons of two kinds, sells a package per kind, and
 * shows ratings for the slide in view. Both kinds go through the same buy, equip and package code,
 * which takes a Shelf holding that kind's keys, prices and cards. PlayerPrefs is the record of
 * money and ownership; the cards and labels are redrawn from it in start and touched up after a
 * purchase. The carousels and this screen meet in the static SliderMenu::currentweapon, which
 * update reads every frame. A slide index there is used directly as a weapon number.
 */
#include "menus/Store.h"

#include <optional>
#include <span>

#include "menus/SliderMenu.h"
#include "platform/animation/animator.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/number_format.h"
#include "platform/player_prefs.h"
#include "platform/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hp {

HP_COMPONENT(Store);

namespace {

enum class Currency { cash, gold };

// An entry's position in a price table is the weapon number, so the order of the tables matters:
// riflePrices[2] makes rifle "_2" cost 380 gold. The table's length also sets the highest weapon
// number that can be bought or equipped.
struct Price {
    int amount;
    Currency currency;
};

// Weapon 0 of each kind is owned from the start, so its price is never asked.
constexpr Price sniperPrices[] = {{0, Currency::cash},     {7500, Currency::cash}, {15500, Currency::cash},
                                  {450, Currency::gold},   {30000, Currency::cash}, {1500, Currency::gold}};
constexpr Price riflePrices[] = {{0, Currency::cash},     {4500, Currency::cash},  {380, Currency::gold},
                                 {10500, Currency::cash}, {18000, Currency::cash}, {25000, Currency::cash},
                                 {750, Currency::gold}};

// Ratings by carousel slide, the same for both kinds. A slot's text and bar
// are set apart: the bars are the designers' own figures, not the texts'.
constexpr const char* ratingTexts[][4] = {{"2/10", "3/10", "4/10", "3/10"}, {"4/10", "5/10", "4/10", "5/10"},
                                          {"6/10", "4/10", "5/10", "6/10"}, {"8/10", "5/10", "7/10", "8/10"},
                                          {"7/10", "8/10", "8/10", "9/10"}, {"9/10", "8/10", "9/10", "8/10"},
                                          {"9/10", "10/10", "9/10", "10/10"}};
// Fill fractions from 0 to 1, read with the same slide and slot indices as ratingTexts.
constexpr float ratingBars[][4] = {{0.5f, 0.3f, 0.4f, 0.3f}, {0.4f, 0.5f, 0.4f, 0.5f}, {0.6f, 0.4f, 0.5f, 0.6f},
                                   {0.8f, 0.5f, 0.7f, 0.8f}, {0.7f, 0.8f, 0.8f, 0.9f}, {0.9f, 0.8f, 0.9f, 0.8f},
                                   {0.9f, 1.0f, 0.9f, 0.9f}};
constexpr int ratedSlides = static_cast<int>(std::size(ratingTexts));
// showPower checks the slide against ratingTexts alone and then indexes both tables, so a row
// added to only one of them has to stop the build.
static_assert(std::size(ratingBars) == std::size(ratingTexts));
constexpr int loggedSlide = 2;

constexpr int buyChild = 0;
constexpr int ownedChild = 1;
constexpr int noticeDetailChild = 1;

// These are the same keys showBalances reads, so a purchase and the labels work on one balance.
const char* balanceKey(Currency c) { return c == Currency::cash ? "cash" : "gold"; }

// Builds storage keys: "s_" and 3 give "s_3". The string_view is turned into a string first
// because the two cannot be joined with + directly.
std::string numbered(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

// "_3" names weapon 3; anything else ("_03", "_+3", a number outside
// first..last) names none.
std::optional<int> weaponNumber(const std::string& name, int first, int last) {
    // Each candidate name is built and compared whole, so no parsing rules or number overflow come
    // into play.
    for (int number = first; number <= last; ++number)
        if (name == "_" + std::to_string(number)) return number;
    // With a range of 1..5, both "_0" and "_6" end up here.
    return std::nullopt;
}

// A reference left unset is skipped, so callers need no check of their own.
void setActive(const Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

// Does nothing when the parent is null or has no child at that index, which lets callers pass the
// result of Shelf::card unchecked.
void setChildActive(GameObject* parent, int index, bool on) {
    if (GameObject* child = parent ? parent->child(index) : nullptr) child->setActive(on);
}

void show(const Ref<Text>& label, int value) {
    if (label) label->text = plainNumber(value);
}

// Walks from the card to its owned child, then to that child's first child, and gives up quietly
// where a link is absent. Because the label sits under the owned child, its text can be set on a
// card that is not owned yet and appears once that child is switched on.
void setCardLabel(GameObject* card, const char* text) {
    GameObject* owned = card ? card->child(ownedChild) : nullptr;
    GameObject* label = owned ? owned->child(0) : nullptr;
    if (Text* t = label ? label->getComponent<Text>() : nullptr) t->text = text;
}

}  // namespace

// A light view built anew for each call. It refers to the Store's own card vector rather than
// holding a copy, so it must not outlive the Store. The initialisers in snipers() and rifles() are
// positional: reordering these fields means reordering those lists too.
struct Store::Shelf {
    std::string_view ownedPrefix;
    std::string_view equippedKey;
    std::string_view packageKey;
    int packagePrice;
    std::size_t packageSlot;  // in goldButtonForEllitePackage
    std::span<const Price> prices;
    const std::vector<Ref<GameObject>>& cards;

    // Six prices give 5, as numbering starts at 0.
    int lastNumber() const { return static_cast<int>(prices.size()) - 1; }
    std::string ownedKey(int number) const { return numbered(ownedPrefix, number); }
    // Only a stored 1 counts as owned. With nothing stored, weapon 0 is owned and the others are
    // not; a number beyond the price table, such as slide 6 for snipers, normally has no record
    // and so reads as not owned.
    bool owns(int number) const { return PlayerPrefs::getInt(ownedKey(number), number == 0 ? 1 : 0) == 1; }
    // The card list is filled separately from the price table and may be shorter, so a number
    // without a card gives null. The test for negatives must come before the cast, which would
    // turn -1 into a huge index.
    GameObject* card(int number) const {
        return number >= 0 && number < static_cast<int>(cards.size()) ? cards[static_cast<std::size_t>(number)].get()
                                                                      : nullptr;
    }
};

// The package price is in gold, and slot 1 is the sniper button in both package button arrays;
// rifles use slot 0.
Store::Shelf Store::snipers() { return {"s_", "sniper", "allSnipers", 2500, 1, sniperPrices, SnipersObjs}; }
Store::Shelf Store::rifles() { return {"r_", "rifle", "allRifles", 2000, 0, riflePrices, RiflesObjs}; }

void Store::reflect(Reflect<Store>& r) {
    r.field("SniperPanel", &Store::SniperPanel)
        .field("RiflesPanel", &Store::RiflesPanel)
        .field("OtherPanel", &Store::OtherPanel)
        .field("NotEnoughCoinsPanel", &Store::NotEnoughCoinsPanel)
        .field("SnipersObjs", &Store::SnipersObjs)
        .field("RiflesObjs", &Store::RiflesObjs)
        .field("OthersObjs", &Store::OthersObjs)
        .field("rifleElementsToEnable", &Store::rifleElementsToEnable)
        .field("SniperElementsToEnable", &Store::SniperElementsToEnable)
        .field("SelectedButton", &Store::SelectedButton)
        .field("CurrentPanelname", &Store::CurrentPanelname)
        .field("PowerText", &Store::PowerText)
        .field("PowerImage", &Store::PowerImage)
        .field("cashText", &Store::cashText)
        .field("GoldText", &Store::GoldText)
        .field("energyText", &Store::energyText)
        .field("cashInappPanel", &Store::cashInappPanel)
        .field("goldInappPanel", &Store::goldInappPanel)
        .field("energyInappPanel", &Store::energyInappPanel)
        .field("energyWaitPanel", &Store::energyWaitPanel)
        .field("OwnedImage", &Store::OwnedImage)
        .field("isRifle", &Store::isRifle)
        .field("elitePackagePanel", &Store::elitePackagePanel)
        .field("goldButtonForEllitePackage", &Store::goldButtonForEllitePackage)
        .field("OwnedgoldButtonForEllitePackage", &Store::OwnedgoldButtonForEllitePackage)
        .method("Shop", &Store::Shop)
        .method("ChangePanel", &Store::ChangePanel)
        .method("SniperBuy", &Store::SniperBuy)
        .method("RifleBuy", &Store::RifleBuy)
        .method("SniperEquip", &Store::SniperEquip)
        .method("RiflesEquip", &Store::RiflesEquip)
        .method("BuyAllRifles", &Store::BuyAllRifles)
        .method("BuyAllSniper", &Store::BuyAllSniper)
        .method("back", &Store::back)
        .method("cashInapp", &Store::cashInapp)
        .method("GoldInapp", &Store::GoldInapp)
        .method("EnergyInapp", &Store::EnergyInapp)
        .method("BackInapp", &Store::BackInapp)
        .method("energyThroughGold", &Store::energyThroughGold)
        .method("cashReward", &Store::cashReward)
        .method("goldReward", &Store::goldReward)
        .method("energyReward", &Store::energyReward)
        .method("CheckEnergy", &Store::CheckEnergy);
}

// Assembled from the current fields on every call, so no panel object has to be kept in step with
// them. The elite package panel goes in as the fourth offer, next to the cash, gold and energy
// ones.
EnergyPanel Store::energyPanel() const {
    return {energyText, GoldText, energyWaitPanel, {cashInappPanel, goldInappPanel, energyInappPanel, elitePackagePanel}};
}

// ---- screen start and frame ----

void Store::start() {
    // isRifle is forced to true whatever value the field was given, so the owned badge starts by
    // asking about rifles. The ratings are not drawn here; the first update does that.
    showPackages();
    isRifle = true;
    showBalances();
    showCards(snipers());
    showCards(rifles());
}

void Store::showPackages() {
    for (const Shelf& shelf : {snipers(), rifles()}) {
        // A package not bought leaves its two buttons as the scene has them.
        if (PlayerPrefs::getInt(shelf.packageKey, 0) != 1) continue;
        setActive(goldButtonForEllitePackage[shelf.packageSlot], false);
        setActive(OwnedgoldButtonForEllitePackage[shelf.packageSlot], true);
    }
}

void Store::showBalances() {
    show(cashText, PlayerPrefs::getInt("cash", 0));
    show(GoldText, PlayerPrefs::getInt("gold", 0));
    // A player with no stored energy is shown 15, while missing cash or gold counts as 0.
    show(energyText, PlayerPrefs::getInt("energy", 15));
}

void Store::showCards(const Shelf& shelf) {
    for (int number = 0; number <= shelf.lastNumber(); ++number) {
        const bool owned = shelf.owns(number);
        // The two children get opposite states, so a card offers either buying or equipping. With
        // nothing stored, card 0 shows its owned part and the rest show their buy part.
        setChildActive(shelf.card(number), buyChild, !owned);
        setChildActive(shelf.card(number), ownedChild, owned);
    }
    // Only the equipped card's label is written; the others keep the scene's text until equip
    // runs. With nothing stored, weapon 0 is the equipped one.
    setCardLabel(shelf.card(PlayerPrefs::getInt(shelf.equippedKey, 0)), "Equiped");
}

void Store::update() {
    showPower();
    CheckEnergy();
    // The back key leaves as the top bar's back button does.
    if (Input::getKeyUp(KeyCode::escape)) back();
}

void Store::CheckEnergy() { energyPanel().refresh(); }

void Store::showPower() {
    const int slide = SliderMenu::currentweapon;
    // The index comes from another component, so it is checked before it is used on the tables;
    // outside 0..6 the last ratings and badge stay on screen.
    if (slide < 0 || slide >= ratedSlides) return;
    for (std::size_t slot = 0; slot < PowerText.size(); ++slot) {
        if (PowerText[slot]) PowerText[slot]->text = ratingTexts[slide][slot];
        if (PowerImage[slot]) PowerImage[slot]->fillAmount = ratingBars[slide][slot];
    }
    showOwnedBadge(slide);
    // shownSlide_ still holds the previous frame's slide here, so the line is logged once on
    // arriving at slide 2 and not on every frame spent there. Updating shownSlide_ before this
    // test would silence it altogether.
    if (slide == loggedSlide && shownSlide_ != loggedSlide) Debug::log(plainNumber(PlayerPrefs::getInt("r_2", 0)));
    shownSlide_ = slide;
}

void Store::showOwnedBadge(int slide) {
    // The slide index says nothing about the kind of weapon; isRifle, set by ChangePanel, decides
    // whether slide 3 means "r_3" or "s_3".
    const Shelf shelf = isRifle ? rifles() : snipers();
    if (OwnedImage) OwnedImage->gameObject()->setActive(shelf.owns(slide));
}

// ---- buying and equipping ----

void Store::SniperBuy(std::string name) { buy(snipers(), name); }
void Store::RifleBuy(std::string name) { buy(rifles(), name); }
void Store::SniperEquip(std::string name) { equip(snipers(), name); }
void Store::RiflesEquip(std::string name) { equip(rifles(), name); }

void Store::buy(const Shelf& shelf, const std::string& name) {
    // The range starts at 1 because weapon 0 has no real price; "_0" is turned away here but
    // accepted by equip.
    const std::optional<int> number = weaponNumber(name, 1, shelf.lastNumber());
    if (!number) return;
    // A second purchase of an owned weapon would only take the money again.
    if (!shelf.owns(*number)) {
        const Price price = shelf.prices[static_cast<std::size_t>(*number)];
        const char* key = balanceKey(price.currency);
        // A balance equal to the price is enough. When it falls short, the offer for the missing
        // currency opens, then the notice, and nothing has been stored.
        if (PlayerPrefs::getInt(key, 0) < price.amount) {
            if (price.currency == Currency::cash) cashInapp();
            else GoldInapp();
            notEnough();
            return;
        }
        // Ownership must be stored before equip is called below, since equip refuses a weapon that
        // is not owned. With 16000 cash, sniper "_2" sets "s_2" to 1, leaves 500 cash and then
        // sets "sniper" to 2.
        PlayerPrefs::setInt(shelf.ownedKey(*number), 1);
        setChildActive(shelf.card(*number), buyChild, false);
        setChildActive(shelf.card(*number), ownedChild, true);
        PlayerPrefs::setInt(key, PlayerPrefs::getInt(key, 0) - price.amount);
        show(price.currency == Currency::cash ? cashText : GoldText, PlayerPrefs::getInt(key, 0));
    }
    // Also reached for a weapon already owned, so pressing buy on it equips it free of charge.
    equip(shelf, name);
}

void Store::equip(const Shelf& shelf, const std::string& name) {
    const std::optional<int> number = weaponNumber(name, 0, shelf.lastNumber());
    if (!number) return;
    if (!shelf.owns(*number)) {
        Debug::log("Store: " + std::string(shelf.equippedKey) + " " + std::to_string(*number) + " is not owned");
        return;
    }
    PlayerPrefs::setInt(shelf.equippedKey, *number);
    // All labels are reset before the chosen one is marked; the other order would wipe the new
    // mark.
    for (const Ref<GameObject>& card : shelf.cards) setCardLabel(card.get(), "Equip");
    setCardLabel(shelf.card(*number), "Equiped");
}

void Store::BuyAllRifles() { buyPackage(rifles()); }
void Store::BuyAllSniper() { buyPackage(snipers()); }

void Store::buyPackage(const Shelf& shelf) {
    if (PlayerPrefs::getInt(shelf.packageKey, 0) == 1) return;  // bought already: nothing left to pay for
    // The price is flat: weapons of this kind already owned do not lower it.
    if (PlayerPrefs::getInt("gold", 0) < shelf.packagePrice) {
        notEnough();
        // Closing has to come before opening, or closeAll would run over the gold offer just
        // opened.
        BackInapp();
        GoldInapp();
        return;
    }
    PlayerPrefs::setInt("gold", PlayerPrefs::getInt("gold", 0) - shelf.packagePrice);
    for (int number = 1; number <= shelf.lastNumber(); ++number) PlayerPrefs::setInt(shelf.ownedKey(number), 1);
    PlayerPrefs::setInt(shelf.packageKey, 1);
    // Loading the same scene again runs start, which redraws balances, cards and package buttons
    // from the values just stored; that is why no label is touched here.
    SceneManager::loadScene(SceneManager::activeSceneName());
}

void Store::notEnough() {
    if (!NotEnoughCoinsPanel) return;
    // Closing the notice switches it off; it has to be on again to be seen.
    NotEnoughCoinsPanel->setActive(true);
    if (Animator* animator = NotEnoughCoinsPanel->getComponent<Animator>()) animator->setTrigger("notEnough");
}

// ---- pages, tabs and offers ----

void Store::Shop(std::string BtnName) {
    // The names are matched letter for letter, "siperPanel" included. One of the three panels is
    // switched on and the other two off; a name not listed in this method changes nothing.
    if (BtnName == "siperPanel" || BtnName == "riflePanel" || BtnName == "otherPanel") {
        setActive(SniperPanel, BtnName == "siperPanel");
        setActive(RiflesPanel, BtnName == "riflePanel");
        setActive(OtherPanel, BtnName == "otherPanel");
    } else if (BtnName == "close") {
        // The detail part is switched off with the notice, so the next notice starts without it
        // until "notEnoughCoins" is sent.
        setChildActive(NotEnoughCoinsPanel.get(), noticeDetailChild, false);
        setActive(NotEnoughCoinsPanel, false);
    } else if (BtnName == "notEnoughCoins") {
        setChildActive(NotEnoughCoinsPanel.get(), noticeDetailChild, true);
    }
}

void Store::ChangePanel(std::string name) {
    // The elite package opens over the current tab, so the tab's button and name are left alone.
    if (name != "elitePackage") {
        // The old button is released before the new one is locked. If the same tab is pressed
        // twice, both are one button, and this order leaves it locked.
        if (Button* previous = SelectedButton ? SelectedButton->getComponent<Button>() : nullptr)
            previous->interactable = true;
        SelectedButton = EventSystem::current().currentSelectedGameObject();
        if (Button* pressed = SelectedButton ? SelectedButton->getComponent<Button>() : nullptr)
            pressed->interactable = false;
        CurrentPanelname = name;
    }
    if (name == "snipers") {
        isRifle = false;
        // Switching off comes before switching on, so an object listed for both tabs ends up on.
        for (const Ref<GameObject>& o : rifleElementsToEnable) setActive(o, false);
        for (const Ref<GameObject>& o : SniperElementsToEnable) setActive(o, true);
        keepSlideInView(SniperElementsToEnable);
    } else if (name == "rifles") {
        for (const Ref<GameObject>& o : SniperElementsToEnable) setActive(o, false);
        for (const Ref<GameObject>& o : rifleElementsToEnable) setActive(o, true);
        isRifle = true;
        keepSlideInView(rifleElementsToEnable);
    } else {
        setActive(elitePackagePanel, true);
    }
}

// Each tab has a carousel of its own; the one shown opens at the slide the
// other one had, so the ratings in view stay those of that slide.
void Store::keepSlideInView(const std::vector<Ref<GameObject>>& shown) {
    // The slide passed on may not exist in the other carousel: showSlide clamps it, so slide 6
    // becomes 5 in a carousel of six.
    for (const Ref<GameObject>& o : shown)
        if (o)
            for (SliderMenu* carousel : o->getComponentsInChildren<SliderMenu>()) carousel->showSlide(SliderMenu::currentweapon);
}

void Store::back() { SceneManager::loadScene(1); }

void Store::cashInapp() { energyPanel().offers.openCash(); }
void Store::GoldInapp() { energyPanel().offers.openGold(); }
void Store::EnergyInapp() { energyPanel().offers.openEnergy(); }
void Store::BackInapp() { energyPanel().offers.closeAll(); }
void Store::energyThroughGold(int gold) { energyPanel().energyThroughGold(gold); }

// The store's offer panels carry no rewarded videos.
void Store::cashReward() {}
void Store::goldReward() {}
void Store::energyReward() {}

}  // namespace hp
