#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "profile/EnergyPanel.h"

namespace hp {

class Image;
class Text;

// The weapon store ("Shop"): buys and equips sniper and assault rifles with
// cash or gold, sells the two all-weapons packages, shows the ratings of the
// weapon in the carousel's centre and carries the energy panel.
class Store : public Component {
public:
    Ref<GameObject> SniperPanel;
    Ref<GameObject> RiflesPanel;
    Ref<GameObject> OtherPanel;
    Ref<GameObject> NotEnoughCoinsPanel;  // animation trigger "notEnough"; child 1 is the detail part
    std::vector<Ref<GameObject>> SnipersObjs;  // cards by weapon number: child 0 buy, child 1 owned
    std::vector<Ref<GameObject>> RiflesObjs;
    std::vector<Ref<GameObject>> OthersObjs;
    std::vector<Ref<GameObject>> rifleElementsToEnable;
    std::vector<Ref<GameObject>> SniperElementsToEnable;
    Ref<GameObject> SelectedButton;
    std::string CurrentPanelname;
    std::array<Ref<Text>, 4> PowerText;
    std::array<Ref<Image>, 4> PowerImage;
    Ref<Text> cashText;
    Ref<Text> GoldText;
    Ref<Text> energyText;
    Ref<GameObject> cashInappPanel;
    Ref<GameObject> goldInappPanel;
    Ref<GameObject> energyInappPanel;
    Ref<GameObject> energyWaitPanel;
    Ref<Image> OwnedImage;
    bool isRifle = true;
    Ref<GameObject> elitePackagePanel;
    std::array<Ref<GameObject>, 2> goldButtonForEllitePackage;  // [0] all assault rifles, [1] all sniper rifles
    std::array<Ref<GameObject>, 2> OwnedgoldButtonForEllitePackage;

    void start() override;
    void update() override;

    void Shop(std::string BtnName);
    void ChangePanel(std::string name);
    void SniperBuy(std::string name);
    void RifleBuy(std::string name);
    void SniperEquip(std::string name);
    void RiflesEquip(std::string name);
    void BuyAllRifles();
    void BuyAllSniper();
    void back();
    void cashInapp();
    void GoldInapp();
    void EnergyInapp();
    void BackInapp();
    void energyThroughGold(int gold);
    void cashReward();
    void goldReward();
    void energyReward();
    void CheckEnergy();

    static void reflect(Reflect<Store>& r);

private:
    struct Shelf;  // one kind of weapon: its keys, prices and cards

    Shelf snipers();
    Shelf rifles();
    EnergyPanel energyPanel() const;
    void showPackages();
    void showBalances();
    void showCards(const Shelf& shelf);
    void buy(const Shelf& shelf, const std::string& name);
    void equip(const Shelf& shelf, const std::string& name);
    void buyPackage(const Shelf& shelf);
    void notEnough();
    void showPower();
    void showOwnedBadge(int slide);
    void keepSlideInView(const std::vector<Ref<GameObject>>& shown);

    int shownSlide_ = -1;
};

}  // namespace hp
