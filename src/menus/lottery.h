#pragma once
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "profile/EnergyPanel.h"

namespace hp {

class Button;
class Image;
class Text;

// The prize wheel. Its first child is the wheel; the wheel's eight children
// are the segments in the order of the prize table, each with a "prize"
// trigger and its prize picture as child 0. Where the wheel comes to rest
// decides the prize.
class lottery : public Component {
public:
    static constexpr float runningSpeed = 5;     // degrees per frame
    static constexpr float stoppedBelow = 0.05f;  // degrees per frame
    static constexpr float shortestRun = 3;
    static constexpr float longestRun = 7;
    static constexpr float cooldown = 600;
    static constexpr float longCooldown = 900;   // once five levels are done
    static constexpr int longCooldownFromLevel = 5;

    float speed = 0;
    float Currentspeed = 0;
    bool isLottery = false;
    bool isCheck = false;
    Ref<Text> GoldText;
    Ref<Text> CashText;
    Ref<Text> EnergyText;
    Ref<Button> SpinButton;
    Ref<Button> BuySpinButton;
    Ref<Image> rewardSlider;
    Ref<Text> rewardTimeText;
    Ref<GameObject> rewardGameObject;
    Ref<GameObject> rewardPanel;
    Ref<Image> GiveRewardImage;
    Ref<Text> GiveRewardText;
    Ref<GameObject> cashInappPanel;
    Ref<GameObject> goldInappPanel;
    Ref<GameObject> energyInappPanel;
    Ref<GameObject> energyWaitPanel;

    void start() override;
    void update() override;

    void Lottery();
    void BuySpin(int gold);
    void close();
    void show();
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
    void stop();
    void check();
    void GiveReward(std::string preferences, int reward, int index);

    static void reflect(Reflect<lottery>& r);

private:
    EnergyPanel energyPanel() const;
    GameObject* wheel() const;
    GameObject* segment(int index) const;  // 1..8
    void showCooldown();
    void turnWheel();
    void showBalances();
};

}  // namespace hp
