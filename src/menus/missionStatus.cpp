/*
 * Shows the mission's time limit and balances before a level, charges energy for the attempt and
 * moves on to the neighbouring scenes. CheckEnergy is the gate: it either opens the energy offer
 * or takes the cost and fires the "start" trigger. Play loads the level without checking or
 * charging anything itself, so it relies on CheckEnergy having come first. The energy display is
 * refreshed every frame through a panel object built from this screen's fields.
 */
#include "menus/missionStatus.h"

#include <cmath>

#include "ads/AdManager.h"
#include "level/Level_Selection.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/number_format.h"
#include "platform/player_prefs.h"
#include "platform/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace hp {

HP_COMPONENT(missionStatus);

namespace {

// The start control's check counts a missing "energy" as 15.
constexpr int shownEnergyDefault = 15;

// An unset label is skipped, so a screen without it still works.
void show(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// The control just pressed stays disabled until the scene is left.
void disablePressedControl() {
    GameObject* pressed = EventSystem::current().currentSelectedGameObject();
    // Nothing is selected when the call does not come from a pressed control, and then there is
    // nothing to disable.
    if (!pressed) return;
    if (auto* button = pressed->getComponent<Button>()) button->interactable = false;
}

}  // namespace

void missionStatus::reflect(Reflect<missionStatus>& r) {
    r.field("cashInappPanel", &missionStatus::cashInappPanel)
        .field("goldInappPanel", &missionStatus::goldInappPanel)
        .field("energyInappPanel", &missionStatus::energyInappPanel)
        .field("keepGoingPanel", &missionStatus::keepGoingPanel)
        .field("cashText", &missionStatus::cashText)
        .field("goldText", &missionStatus::goldText)
        .field("energyText", &missionStatus::energyText)
        .field("crntTime", &missionStatus::crntTime)
        .field("LoadingPanel", &missionStatus::LoadingPanel)
        .field("energyWaitPanel", &missionStatus::energyWaitPanel)
        .method("CheckEnergy", &missionStatus::CheckEnergy)
        .method("CheckEnergy2", &missionStatus::CheckEnergy2)
        .method("Play", &missionStatus::Play)
        .method("GotoStore", &missionStatus::GotoStore)
        .method("back", &missionStatus::back)
        .method("cashInapp", &missionStatus::cashInapp)
        .method("GoldInapp", &missionStatus::GoldInapp)
        .method("EnergyInapp", &missionStatus::EnergyInapp)
        .method("BackInapp", &missionStatus::BackInapp)
        .method("energyThroughGold", &missionStatus::energyThroughGold)
        .method("cashReward", &missionStatus::cashReward)
        .method("goldReward", &missionStatus::goldReward)
        .method("energyReward", &missionStatus::energyReward);
}

// keepGoingPanel takes the fourth offer place, so it is handed to closeAll together with the three
// purchase panels.
EnergyPanel missionStatus::energyPanel() const {
    return {energyText, goldText, energyWaitPanel, {cashInappPanel, goldInappPanel, energyInappPanel, keepGoingPanel}};
}

void missionStatus::start() {
    Debug::log(plainNumber(Level_Selection::currentTime));
    // Only cash and gold are written here; the energy label is left to the refresh that update
    // makes.
    show(cashText, plainNumber(PlayerPrefs::getInt("cash", 0)));
    show(goldText, plainNumber(PlayerPrefs::getInt("gold", 0)));
    showObjective();
}

void missionStatus::showObjective() {
    const float limit = Level_Selection::currentTime;
    // A limit of 125.7 gives 2 minutes, and 125.7 - 120 = 5.7 gives 5 seconds; the fraction of a
    // second is dropped.
    const int minutes = static_cast<int>(std::floor(limit / 60));
    const int seconds = static_cast<int>(std::floor(limit - 60.0f * static_cast<float>(minutes)));
    show(crntTime, "Complete in less then: " + formatTwoDigits(minutes, seconds) + " sec");
}

void missionStatus::update() { CheckEnergy2(); }

void missionStatus::CheckEnergy2() { energyPanel().refresh(); }

void missionStatus::CheckEnergy() {
    // Energy equal to the cost is enough. On a shortfall the method returns before the trigger and
    // the charge, so a refused start costs nothing.
    if (PlayerPrefs::getInt("energy", shownEnergyDefault) < levelCost) {
        energyPanel().offers.openEnergy();
        return;
    }
    if (auto* animator = getComponent<Animator>()) animator->setTrigger("start");
    // The default has to match the one in the check above: a player with nothing stored passes as
    // having 15 and is then charged from 15, not from 0.
    PlayerPrefs::setInt("energy", PlayerPrefs::getInt("energy", shownEnergyDefault) - levelCost);
    show(energyText, plainNumber(PlayerPrefs::getInt("energy", shownEnergyDefault)));
    // With the control disabled, a second press during the start animation cannot take the cost
    // again.
    disablePressedControl();
}

void missionStatus::Play() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowSequence(0);
    // The load below runs in the background while this scene is still drawn, so the loading panel
    // goes up first to cover the wait.
    if (LoadingPanel) LoadingPanel->setActive(true);
    // The level is found by position: it must directly follow this scene in the build order, just
    // as the scene back() returns to must directly precede it.
    SceneManager::loadSceneAsync(SceneManager::activeSceneIndex() + 1);
}

void missionStatus::GotoStore() { SceneManager::loadScene(std::string("Shop")); }

void missionStatus::back() { SceneManager::loadScene(SceneManager::activeSceneIndex() - 1); }

void missionStatus::cashInapp() { energyPanel().offers.openCash(); }
void missionStatus::GoldInapp() { energyPanel().offers.openGold(); }
void missionStatus::EnergyInapp() { energyPanel().offers.openEnergy(); }
void missionStatus::BackInapp() { energyPanel().offers.closeAll(); }
void missionStatus::energyThroughGold(int gold) { energyPanel().energyThroughGold(gold); }

}  // namespace hp
