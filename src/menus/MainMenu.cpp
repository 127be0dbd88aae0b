/*
 * Fills the menu from saved preferences at start and then reacts to button events. Buttons
 * dispatches the general actions by name, while the offers, energy purchases and rewarded videos
 * have methods of their own. Energy display and offers go through an EnergyPanel assembled on
 * demand, and update refreshes it every frame. The ad manager is optional wherever it is used.
 */
#include "menus/MainMenu.h"

#include "ads/AdManager.h"
#include "menus/RewardedVideo.h"
#include "platform/application.h"
#include "platform/audio/audio_listener.h"
#include "platform/number_format.h"
#include "platform/player_prefs.h"
#include "platform/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hp {

HP_COMPONENT(MainMenu);

namespace {

// Assault rifles 5 and 6 share the last label.
std::string weaponLabel(int number) {
    // Number 0 reads "weapon 1" and 4 reads "weapon 5"; anything outside 0 to 4, negatives
    // included, reads "weapon 6".
    return "weapon " + std::to_string(number >= 0 && number <= 4 ? number + 1 : 6);
}

void show(const Ref<Image>& image, const std::vector<Sprite>& pictures, int number) {
    // A number outside the list leaves the present sprite in place instead of reading past the
    // end.
    if (image && number >= 0 && number < static_cast<int>(pictures.size())) image->sprite = pictures[number];
}

void show(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void MainMenu::reflect(Reflect<MainMenu>& r) {
    r.field("QuitPanel", &MainMenu::QuitPanel)
        .field("weaponsButtons", &MainMenu::weaponsButtons)
        .field("weaponsText", &MainMenu::weaponsText)
        .field("riflesImages", &MainMenu::riflesImages)
        .field("snipersImages", &MainMenu::snipersImages)
        .field("cashText", &MainMenu::cashText)
        .field("goldText", &MainMenu::goldText)
        .field("energyText", &MainMenu::energyText)
        .field("RateUsUrl", &MainMenu::RateUsUrl)
        .field("lotteryNotification", &MainMenu::lotteryNotification)
        .field("cashInappPanel", &MainMenu::cashInappPanel)
        .field("goldInappPanel", &MainMenu::goldInappPanel)
        .field("energyInappPanel", &MainMenu::energyInappPanel)
        .field("energyWaitPanel", &MainMenu::energyWaitPanel)
        .field("soundImages", &MainMenu::soundImages)
        .field("soundButton", &MainMenu::soundButton)
        .staticField("isSound", &MainMenu::isSound)
        .method("Buttons", &MainMenu::Buttons)
        .method("lottery", &MainMenu::lottery)
        .method("cashInapp", &MainMenu::cashInapp)
        .method("GoldInapp", &MainMenu::GoldInapp)
        .method("EnergyInapp", &MainMenu::EnergyInapp)
        .method("BackInapp", &MainMenu::BackInapp)
        .method("energyThroughGold", &MainMenu::energyThroughGold)
        .method("cashReward", &MainMenu::cashReward)
        .method("goldReward", &MainMenu::goldReward)
        .method("energyReward", &MainMenu::energyReward)
        .method("ad1", &MainMenu::ad1)
        .method("CheckEnergy", &MainMenu::CheckEnergy);
}

// Assembled anew for each call from the menu's references, so callers use it as a temporary. The
// fourth offer slot stays empty.
EnergyPanel MainMenu::energyPanel() const {
    return {energyText, goldText, energyWaitPanel, {cashInappPanel, goldInappPanel, energyInappPanel, {}}};
}

void MainMenu::start() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBanner();
    // The preference is inverted: 0, which is also the default, means sound on and 1 means off.
    isSound = PlayerPrefs::getInt("SOUND", 0) == 0;
    applySound();
    // The badge is switched on while the stored "reward" is zero or less; nothing here switches it
    // off.
    if (PlayerPrefs::getInt("reward", 0) <= 0 && lotteryNotification) lotteryNotification->setActive(true);
    showBalances();
    showWeapons();
}

void MainMenu::update() { CheckEnergy(); }

void MainMenu::CheckEnergy() { energyPanel().refresh(); }

// Works from isSound, so callers set that first. The listener is paused or resumed even when there
// is no button to redraw.
void MainMenu::applySound() {
    const Sprite& picture = soundImages[isSound ? 0 : 1];
    if (soundButton)
        if (auto* image = soundButton->getComponent<Image>()) image->sprite = picture;
    AudioListener::pause = !isSound;
}

void MainMenu::showBalances() {
    show(cashText, plainNumber(PlayerPrefs::getInt("cash", 0)));
    show(goldText, plainNumber(PlayerPrefs::getInt("gold", 0)));
    // A profile with no stored energy shows 15, whereas cash and gold fall back to 0.
    show(energyText, plainNumber(PlayerPrefs::getInt("energy", 15)));
}

// Reads the saved choice once per call; start is the only caller here, so a choice changed later
// shows at the next start.
void MainMenu::showWeapons() {
    const int rifle = PlayerPrefs::getInt("rifle", 0);
    const int sniper = PlayerPrefs::getInt("sniper", 0);
    show(weaponsButtons[0], riflesImages, rifle);
    show(weaponsButtons[1], snipersImages, sniper);
    show(weaponsText[0], weaponLabel(rifle));
    show(weaponsText[1], weaponLabel(sniper));
}

// The names must match the strings the buttons send; an unknown name does nothing.
void MainMenu::Buttons(std::string btnName) {
    if (btnName == "play") {
        // Relies on build order: the scene to play must come directly after this one.
        SceneManager::loadScene(SceneManager::activeSceneIndex() + 1);
    } else if (btnName == "quitYes") {
        Application::quit();
    } else if (btnName == "back") {
        toggleQuitPanel();
    } else if (btnName == "store") {
        SceneManager::loadScene(std::string("Shop"));
    } else if (btnName == "rateUs") {
        Application::openURL(RateUsUrl);
    } else if (btnName == "sound") {
        isSound = !isSound;
        // Written with the same inversion that start reads: switching the sound off stores 1.
        PlayerPrefs::setInt("SOUND", isSound ? 0 : 1);
        applySound();
    }
}

// One "back" press opens the panel and the next closes it. The banner goes up and down with the
// panel, and without a panel the banner is left alone too.
void MainMenu::toggleQuitPanel() {
    if (!QuitPanel) return;
    AdManager* ads = AdManager::Instance();
    if (QuitPanel->activeSelf()) {
        QuitPanel->setActive(false);
        if (ads) ads->HideBanner();
    } else {
        if (ads) ads->ShowBanner();
        QuitPanel->setActive(true);
    }
}

void MainMenu::lottery() {
    // The ad is requested before the scene change, and the change does not wait for its outcome.
    if (AdManager* ads = AdManager::Instance()) ads->ShowSequence(0);
    SceneManager::loadScene(std::string("Lottery"));
}

void MainMenu::cashInapp() { energyPanel().offers.openCash(); }
void MainMenu::GoldInapp() { energyPanel().offers.openGold(); }
void MainMenu::EnergyInapp() { energyPanel().offers.openEnergy(); }
void MainMenu::BackInapp() { energyPanel().offers.closeAll(); }
void MainMenu::energyThroughGold(int gold) { energyPanel().energyThroughGold(gold); }

// These three only record which reward is pending and request the video; no balance changes here.
void MainMenu::cashReward() { requestRewardedVideo(RewardedVideo::cash); }
void MainMenu::goldReward() { requestRewardedVideo(RewardedVideo::gold); }
void MainMenu::energyReward() { requestRewardedVideo(RewardedVideo::energy); }

void MainMenu::ad1(std::string url) { Application::openURL(url); }

}  // namespace hp
