#pragma once
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "profile/EnergyPanel.h"

namespace hp {

class Text;

// The mission briefing: the level's time objective, the balances, and the
// start control that spends the energy a level costs.
class missionStatus : public Component {
public:
    static constexpr int levelCost = 3;

    Ref<GameObject> cashInappPanel;
    Ref<GameObject> goldInappPanel;
    Ref<GameObject> energyInappPanel;
    Ref<GameObject> keepGoingPanel;
    Ref<Text> cashText;
    Ref<Text> goldText;
    Ref<Text> energyText;
    Ref<Text> crntTime;
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> energyWaitPanel;

    void start() override;
    void update() override;

    void CheckEnergy();
    void CheckEnergy2();
    void Play();
    void GotoStore();
    void back();
    void cashInapp();
    void GoldInapp();
    void EnergyInapp();
    void BackInapp();
    void energyThroughGold(int gold);
    void cashReward() {}
    void goldReward() {}
    void energyReward() {}

    static void reflect(Reflect<missionStatus>& r);

private:
    EnergyPanel energyPanel() const;
    void showObjective();
};

}  // namespace hp
