#include "bot/MenuRoute.h"

#include <string>

namespace hp::bot {
namespace {

const std::string energyLabel = "/Canvas/TopBar/Energy/Text";
const std::string energyOffer = "/Canvas/EnergyInapp";
constexpr double sceneTimeout = 30;      // game seconds; a loading screen takes a few
constexpr double videoTimeout = 20;      // the simulated video runs 5 s
constexpr double regenerationWait = 130; // one point comes every 120 s while the balance is low
constexpr int levelsPerPage = 10;

}  // namespace

MenuRoute::MenuRoute(BotConsole& console) : console_(console) {}

std::string MenuRoute::scene() { return console_.sceneName(); }

int MenuRoute::energy() { return std::stoi(console_.get("Text", "text", energyLabel).get<std::string>()); }

void MenuRoute::waitForScene(const std::string& name, double timeout) {
    const Json answer = console_.send({{"op", "wait"}, {"scene", name}, {"timeout", timeout}});
    if (!answer.value("held", false)) throw BotError("the scene \"" + name + "\" did not come; still on \"" + scene() + "\"");
    console_.frames(2);  // the screen's first ticks
}

void MenuRoute::clickAndWait(const std::string& button, const std::string& nextScene) {
    console_.dismissAd();
    if (!console_.click(button)) throw BotError("the button " + button + " did not take the press");
    waitForScene(nextScene, sceneTimeout);
}

void MenuRoute::toMainMenu() {
    const std::string here = scene();
    if (here == "MainMenu") return;
    if (here == "Level") {
        leaveLevel();
        if (scene() == "LevelSelect") clickAndWait("/Canvas/Back", "MainMenu");
    } else if (here == "Briefing") {
        clickAndWait("/Canvas/TopBar/Back", "LevelSelect");
        clickAndWait("/Canvas/Back", "MainMenu");
    } else if (here == "LevelSelect") {
        clickAndWait("/Canvas/Back", "MainMenu");
    } else {
        waitForScene("MainMenu", sceneTimeout);
    }
}

// The complete panel's Next, or the fail panel's Restart: both lead to the
// level select. A level still going (the bot gave up on it) is left through
// the pause panel's Home.
void MenuRoute::leaveLevel() {
    if (console_.active("/Canvas/CompletePanel")) return clickAndWait("/Canvas/CompletePanel/Window/Next", "LevelSelect");
    if (console_.active("/Canvas/FailPanel")) return clickAndWait("/Canvas/FailPanel/Window/Restart", "LevelSelect");
    console_.dismissAd();
    console_.click(console_.active("/Canvas/HUD1") ? "/Canvas/HUD1/Pause" : "/Canvas/HUD2/Pause");
    console_.frames(1);
    clickAndWait("/Canvas/PausePanel/Window/Home", "MainMenu");
}

void MenuRoute::refillEnergy() {
    while (energy() < levelCost)
        if (!watchEnergyVideo()) waitForRegeneration();
}

// The energy offer's video button; the video is watched to its end and closed.
bool MenuRoute::watchEnergyVideo() {
    console_.dismissAd();
    const int before = energy();
    console_.click("/Canvas/TopBar/Energy/Add");
    console_.frames(1);
    console_.click(energyOffer + "/Window/Video");
    console_.frames(1);
    const bool shown = console_.adShowing().is_object();
    if (shown) {
        for (double waited = 0; !console_.adOffers("close"); waited += 0.5) {
            if (waited > videoTimeout) throw BotError("the rewarded video never offered its close button");
            console_.send({{"op", "seconds"}, {"t", 0.5}});
        }
        console_.send({{"op", "ads"}, {"action", "close"}});
        console_.frames(2);
        ++videosWatched_;
    }
    if (console_.active(energyOffer)) console_.click(energyOffer + "/Window/Close");
    console_.frames(1);
    return shown && energy() > before;
}

void MenuRoute::waitForRegeneration() {
    const int before = energy();
    console_.send({{"op", "seconds"}, {"t", regenerationWait}});
    if (energy() <= before) throw BotError("no energy: no rewarded video plays and none regenerates");
}

bool MenuRoute::toBriefing(int level) {
    const std::string here = scene();
    if (here == "Briefing") clickAndWait("/Canvas/TopBar/Back", "LevelSelect");
    else if (here == "Level") leaveLevel();
    if (scene() != "LevelSelect") toMainMenu();
    if (scene() == "MainMenu") clickAndWait("/Canvas/Play", "LevelSelect");
    const bool secondPage = level > levelsPerPage;
    const std::string page = secondPage ? "/Canvas/Page2" : "/Canvas/Page1";
    if (!console_.active(page)) {
        console_.click(secondPage ? "/Canvas/Next" : "/Canvas/Previous");
        console_.frames(1);
    }
    const std::string button = page + "/Level" + std::to_string(level);
    if (!console_.get("Button", "interactable", button).get<bool>()) return false;
    clickAndWait(button, "Briefing");
    return true;
}

int MenuRoute::startLevel() {
    const int before = energy();
    console_.dismissAd();
    console_.click("/Canvas/Start");
    // Read before the next frame: with the balance low, regeneration may add a point on it.
    const int paid = before - energy();
    if (paid != levelCost) throw BotError("the briefing did not take the level's energy (" + std::to_string(before) + " before)");
    waitForScene("Level", sceneTimeout);
    console_.dismissAd();  // the level start's interstitial, when one shows
    return paid;
}

}  // namespace hp::bot
