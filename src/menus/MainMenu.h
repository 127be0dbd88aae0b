#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "profile/EnergyPanel.h"

namespace hp {

class Button;
class Image;
class Text;

// The main menu: balances, equipped weapons, the sound switch, the free-spin
// badge, rewarded-video offers and the way to every other screen.
class MainMenu : public Component {
public:
    Ref<GameObject> QuitPanel;
    std::array<Ref<Image>, 2> weaponsButtons;  // [0] assault rifle, [1] sniper rifle
    std::array<Ref<Text>, 2> weaponsText;
    std::vector<Sprite> riflesImages;   // by rifle number 0..6
    std::vector<Sprite> snipersImages;  // by sniper number 0..5
    Ref<Text> cashText;
    Ref<Text> goldText;
    Ref<Text> energyText;
    std::string RateUsUrl;
    Ref<GameObject> lotteryNotification;
    Ref<GameObject> cashInappPanel;
    Ref<GameObject> goldInappPanel;
    Ref<GameObject> energyInappPanel;
    Ref<GameObject> energyWaitPanel;
    std::array<Sprite, 2> soundImages;  // [0] on, [1] off
    Ref<Button> soundButton;

    static inline bool isSound = true;

    void start() override;
    void update() override;

    void Buttons(std::string btnName);
    void lottery();
    void cashInapp();
    void GoldInapp();
    void EnergyInapp();
    void BackInapp();
    void energyThroughGold(int gold);
    void cashReward();
    void goldReward();
    void energyReward();
    void ad1(std::string url);
    void CheckEnergy();

    static void reflect(Reflect<MainMenu>& r);

private:
    EnergyPanel energyPanel() const;
    void applySound();
    void showBalances();
    void showWeapons();
    void toggleQuitPanel();
};

}  // namespace hp
