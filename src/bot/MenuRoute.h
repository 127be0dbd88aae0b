#pragma once
#include <string>

#include "bot/BotConsole.h"

namespace hp::bot {

// The clicks from the menus to a level, as a player makes them: the main
// menu's Play, the level select's page and level button, the briefing's
// Start. Energy comes from the main menu's energy offer (a rewarded video)
// or, when no video plays, from waiting for it to regenerate.
class MenuRoute {
public:
    static constexpr int levelCost = 3;

    explicit MenuRoute(BotConsole& console);

    // From the start scene, the level select, the briefing or a level's panels to the main menu.
    void toMainMenu();
    // On the main menu: rewarded videos (or waiting) until the balance pays a level.
    void refillEnergy();
    // From any screen to the level's briefing; false when the level is still locked.
    bool toBriefing(int level);
    // On the briefing: Start, then the level scene once it has loaded. Answers the energy it cost.
    int startLevel();

    int energy();
    std::string scene();
    int videosWatched() const { return videosWatched_; }

private:
    void leaveLevel();
    bool watchEnergyVideo();
    void waitForRegeneration();
    void waitForScene(const std::string& name, double timeout);
    void clickAndWait(const std::string& button, const std::string& nextScene);

    BotConsole& console_;
    int videosWatched_ = 0;
};

}  // namespace hp::bot
