#pragma once
#include "platform/game_object.h"
#include "platform/object.h"

namespace hp {

class Text;

// The energy panel and the 15-energy-for-gold purchase that MainMenu, Store,
// missionStatus and lottery all carry. A screen builds one from its own
// fields whenever it needs it (it only copies handles) and forwards to it:
//
//   EnergyPanel energyPanel() const {
//       return {energyText, GoldText, energyWaitPanel,
//               {cashInappPanel, goldInappPanel, energyInappPanel, elitePackagePanel}};
//   }
//   void CheckEnergy() { energyPanel().refresh(); }  // every frame
//   void energyThroughGold(int gold) { energyPanel().energyThroughGold(gold); }
//   void GoldInapp() { energyPanel().offers.openGold(); }
//   void BackInapp() { energyPanel().offers.closeAll(); }
//
// What differs between the screens is only which fields go in:
//
//   screen          energyLabel   goldLabel   offers.extra (closed with the offers)
//   MainMenu        energyText    goldText    -
//   Store           energyText    GoldText    elitePackagePanel
//   missionStatus   energyText    goldText    keepGoingPanel
//   lottery         EnergyText    GoldText    -   (and it buys nothing while the wheel turns)
//
// Missing fields are skipped, so a half-built scene shows less instead of crashing.
struct OfferPanels {
    Ref<GameObject> cash;
    Ref<GameObject> gold;
    Ref<GameObject> energy;
    Ref<GameObject> extra;

    void openCash() const;
    void openGold() const;
    void openEnergy() const;
    // Gold, cash and energy offers, then the extra panel, in that order.
    void closeAll() const;
};

struct EnergyPanel {
    static constexpr int energyForGold = 15;
    static constexpr int shownBelow = 9;       // the countdown shows while energy is below this
    static constexpr float fillSeconds = 60;   // the bar fills during the last minute only

    Ref<Text> energyLabel;
    Ref<Text> goldLabel;
    Ref<GameObject> countdownPanel;  // child 0: image used as fill bar, child 1: text
    OfferPanels offers;

    // The per-frame refresh: energy label, countdown bar and clock.
    void refresh() const;
    // Buys 15 energy for `gold`; too little gold swaps the energy offer for
    // the gold offer instead, a negative price is refused with a log line.
    // True when bought.
    bool energyThroughGold(int gold) const;
};

}  // namespace hp
