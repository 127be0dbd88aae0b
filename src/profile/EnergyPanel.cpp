/*
 * Draws the energy display and carries out the purchase of energy for gold, with PlayerPrefs as
 * the one store for balances and the timer. refresh reads the stored values again on each call, so
 * it shows changes made elsewhere. The purchase writes the new balances first, then updates the
 * labels and closes the offers.
 */
#include "profile/EnergyPanel.h"

#include <cmath>

#include "platform/log.h"
#include "platform/number_format.h"
#include "platform/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hp {
namespace {

// The screens' labels and their play check count a missing "energy" as 15;
// purchases and payouts count it as 0.
constexpr int shownEnergyDefault = 15;

void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

void show(const Ref<Text>& label, int value) {
    if (label) label->text = plainNumber(value);
}

template <class T>
T* childComponent(GameObject& parent, int index) {
    GameObject* child = parent.child(index);
    return child ? child->getComponent<T>() : nullptr;
}

void showCountdown(GameObject& panel, int secondsLeft) {
    const float t = static_cast<float>(secondsLeft);
    // With 45 seconds left the bar stands at 0.25, and at 0 it is full; above 60 the value is
    // negative.
    if (Image* bar = childComponent<Image>(panel, 0)) bar->fillAmount = 1 - t / EnergyPanel::fillSeconds;
    if (Text* clock = childComponent<Text>(panel, 1)) {
        // 125 seconds give 2 minutes and 5 seconds.
        const int minutes = static_cast<int>(std::floor(t / 60));
        const int seconds = static_cast<int>(std::floor(t - 60.0f * static_cast<float>(minutes)));
        clock->text = formatTwoDigits(minutes, seconds);
    }
}

}  // namespace

void OfferPanels::openCash() const { setActive(cash, true); }
void OfferPanels::openGold() const { setActive(gold, true); }
void OfferPanels::openEnergy() const { setActive(energy, true); }

void OfferPanels::closeAll() const {
    setActive(gold, false);
    setActive(cash, false);
    setActive(energy, false);
    setActive(extra, false);
}

void EnergyPanel::refresh() const {
    show(energyLabel, PlayerPrefs::getInt("energy", shownEnergyDefault));
    // A missing "energy" reads as 15, which is not below 9, so a new profile sees no countdown.
    const bool low = PlayerPrefs::getInt("energy", shownEnergyDefault) < shownBelow;
    setActive(countdownPanel, low);
    if (low && countdownPanel) showCountdown(*countdownPanel, PlayerPrefs::getInt("energyTimer", 0));
}

bool EnergyPanel::energyThroughGold(int gold) const {
    // Subtracting a negative price would add gold and still grant the energy.
    if (gold < 0) {
        Debug::log("energyThroughGold: a price of " + plainNumber(gold) + " gold is refused");
        return false;
    }
    if (PlayerPrefs::getInt("gold", 0) < gold) {
        // Nothing has been written at this point, so a refused purchase leaves both balances as
        // they were.
        setActive(offers.energy, false);
        setActive(offers.gold, true);
        return false;
    }
    PlayerPrefs::setInt("gold", PlayerPrefs::getInt("gold", 0) - gold);
    PlayerPrefs::setInt("energy", PlayerPrefs::getInt("energy", 0) + energyForGold);
    show(goldLabel, PlayerPrefs::getInt("gold", 0));
    show(energyLabel, PlayerPrefs::getInt("energy", 0));
    offers.closeAll();
    return true;
}

}  // namespace hp
