/*
 * Spins a prize wheel, pays the prize of the segment it stops at and shows the wait until the next
 * free spin. Lottery starts a run and schedules stop; update turns the wheel each frame, and once
 * stop has set the target speed to 0 and the wheel has slowed enough, check reads the angle and
 * GiveReward pays. isLottery marks a run in progress and isCheck marks that it may end, so the two
 * flags together carry the state between frames. Balances, spins and the remaining wait are kept
 * in PlayerPrefs.
 */
#include "menus/lottery.h"

#include <array>
#include <cmath>
#include <string_view>

#include "menus/RewardedVideo.h"
#include "platform/animation/animator.h"
#include "platform/game_math.h"
#include "platform/log.h"
#include "platform/number_format.h"
#include "platform/player_prefs.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/spinReward.h"

namespace hp {

HP_COMPONENT(lottery);

namespace {

// The key is the PlayerPrefs entry the amount is added to, so a prize needs no code of its own.
struct Prize {
    std::string_view key;
    int amount;
};

// Segment k (1..8) covers [45 (k - 1), 45 k) degrees of the wheel's z angle.
constexpr float segmentDegrees = 45;
// The order follows the wheel's children: entry 0 belongs to segment 1. Moving an entry without
// moving its segment would pay something other than what the wheel shows.
constexpr std::array<Prize, 8> prizes{{{"cash", 1500},
                                       {"gold", 15},
                                       {"energy", 5},
                                       {"cash", 1000},
                                       {"gold", 25},
                                       {"cash", 2000},
                                       {"energy", 10},
                                       {"gold", 50}}};

// The cooldown bar fills over the last 600 s, whatever the cooldown.
constexpr float cooldownBarSeconds = 600;
constexpr int shownEnergyDefault = 15;

// Angles a hair under a segment's edge are the edge itself: a wheel set to
// 225 degrees reads back as 224.99998 once it has been through a quaternion.
constexpr float angleResolution = 1e-3f;

void setText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void setInteractable(const Ref<Button>& button, bool on) {
    if (button) button->interactable = on;
}

std::string anglesText(glm::vec3 a) {
    std::string out = "(";
    out += plainNumber(a.x);
    out += ", ";
    out += plainNumber(a.y);
    out += ", ";
    out += plainNumber(a.z);
    out += ")";
    return out;
}

}  // namespace

void lottery::reflect(Reflect<lottery>& r) {
    r.field("speed", &lottery::speed)
        .field("Currentspeed", &lottery::Currentspeed)
        .field("isLottery", &lottery::isLottery)
        .field("isCheck", &lottery::isCheck)
        .field("GoldText", &lottery::GoldText)
        .field("CashText", &lottery::CashText)
        .field("EnergyText", &lottery::EnergyText)
        .field("SpinButton", &lottery::SpinButton)
        .field("BuySpinButton", &lottery::BuySpinButton)
        .field("rewardSlider", &lottery::rewardSlider)
        .field("rewardTimeText", &lottery::rewardTimeText)
        .field("rewardGameObject", &lottery::rewardGameObject)
        .field("rewardPanel", &lottery::rewardPanel)
        .field("GiveRewardImage", &lottery::GiveRewardImage)
        .field("GiveRewardText", &lottery::GiveRewardText)
        .field("cashInappPanel", &lottery::cashInappPanel)
        .field("goldInappPanel", &lottery::goldInappPanel)
        .field("energyInappPanel", &lottery::energyInappPanel)
        .field("energyWaitPanel", &lottery::energyWaitPanel)
        .method("Lottery", &lottery::Lottery)
        .method("BuySpin", &lottery::BuySpin)
        .method("close", &lottery::close)
        .method("show", &lottery::show)
        .method("back", &lottery::back)
        .method("cashInapp", &lottery::cashInapp)
        .method("GoldInapp", &lottery::GoldInapp)
        .method("EnergyInapp", &lottery::EnergyInapp)
        .method("BackInapp", &lottery::BackInapp)
        .method("energyThroughGold", &lottery::energyThroughGold)
        .method("cashReward", &lottery::cashReward)
        .method("goldReward", &lottery::goldReward)
        .method("energyReward", &lottery::energyReward)
        .method("CheckEnergy", &lottery::CheckEnergy)
        .method("stop", &lottery::stop)
        .method("check", &lottery::check)
        .method("GiveReward", &lottery::GiveReward);
}

EnergyPanel lottery::energyPanel() const {
    // This screen has no fourth offer panel, so that place is left empty.
    return {EnergyText, GoldText, energyWaitPanel, {cashInappPanel, goldInappPanel, energyInappPanel, {}}};
}

GameObject* lottery::wheel() const { return gameObject()->child(0); }

GameObject* lottery::segment(int index) const {
    GameObject* w = wheel();
    // Segments count from 1 and children from 0, so segment 8 is child 7.
    return w ? w->child(index - 1) : nullptr;
}

void lottery::start() {
    isCheck = false;
    showBalances();
    setText(EnergyText, plainNumber(PlayerPrefs::getInt("energy", shownEnergyDefault)));
    // With no "spin" stored, one spin is assumed, which enables the button on a first visit.
    setInteractable(SpinButton, PlayerPrefs::getInt("spin", 1) >= 1);
    // The wheel stands still on arrival, so a spin can be bought even while the free one cools down.
    setInteractable(BuySpinButton, true);
}

void lottery::showBalances() {
    setText(CashText, plainNumber(PlayerPrefs::getInt("cash", 0)));
    setText(GoldText, plainNumber(PlayerPrefs::getInt("gold", 0)));
}

void lottery::update() {
    showCooldown();
    turnWheel();
    CheckEnergy();
}

void lottery::showCooldown() {
    const int left = PlayerPrefs::getInt("reward", 0);
    // Once the wait is over the spin button is enabled on every frame, and the early return keeps
    // the bar and time text from being worked out for a zero or negative wait.
    if (left <= 0) {
        setInteractable(SpinButton, true);
        if (rewardGameObject) rewardGameObject->setActive(false);
        return;
    }
    if (rewardGameObject) rewardGameObject->setActive(true);
    // With 450 seconds left the bar stands at 1 - 450 / 600 = 0.25 and the text gets 7 minutes and
    // 30 seconds.
    if (rewardSlider) rewardSlider->fillAmount = 1 - static_cast<float>(left) / cooldownBarSeconds;
    Debug::log(plainNumber(left));
    setText(rewardTimeText, formatTwoDigits(left / 60, left % 60));
}

void lottery::turnWheel() {
    if (!isLottery) return;
    // Each frame closes a share of the gap equal to the frame time, so the speed rises quickly and
    // then levels off towards the target. After stop, falling from near 5 to 0.05 takes about four
    // and a half seconds.
    Currentspeed = lerp(Currentspeed, speed, Time::deltaTime());
    if (GameObject* w = wheel()) w->transform().rotate({0, 0, Currentspeed});
    // The speed is also below the limit just after a run begins, when the wheel has hardly moved.
    // isCheck is false until stop runs, which keeps that moment from paying a prize.
    if (Currentspeed <= stoppedBelow && isCheck) {
        if (rewardPanel) rewardPanel->setActive(true);
        check();
        Debug::log(plainNumber(Currentspeed) + "ok");
        // Clearing the flag makes turnWheel return early from the next frame on, so a run pays
        // once.
        isLottery = false;
    }
}

void lottery::CheckEnergy() { energyPanel().refresh(); }

void lottery::Lottery() {
    // A second press during a run would use up another spin and schedule another stop.
    if (isLottery) return;
    const bool veteran = PlayerPrefs::getInt("levels", 0) >= longCooldownFromLevel;
    spinReward::startRewardCountdown(veteran ? longCooldown : cooldown);
    isLottery = true;
    // Left over as true from the previous run, this would end the new one on its first slow frame.
    isCheck = false;
    speed = runningSpeed;
    // stop is invoked by name, the same string reflect registers it under, so a rename has to
    // change both. The delay is drawn between 3 and 7 seconds, and the slowing down comes on top
    // of it.
    invoke("stop", Random::range(shortestRun, longestRun));
    PlayerPrefs::setInt("spin", PlayerPrefs::getInt("spin", 0) - 1);
    // One of the two buttons is enabled and the other disabled: going from 1 spin to 0 turns the
    // free one off and the paid one on.
    const bool spinsLeft = PlayerPrefs::getInt("spin", 0) > 0;
    setInteractable(SpinButton, spinsLeft);
    setInteractable(BuySpinButton, !spinsLeft);
    showCooldown();  // the new cooldown shows from the press, not a frame later
}

// Sets only the target speed; the wheel itself keeps turning until turnWheel has brought it down.
void lottery::stop() {
    speed = 0;
    isCheck = true;
}

void lottery::BuySpin(int gold) {
    // Lottery would ignore the call during a run, so this test must come before the gold is taken,
    // or the player would pay for nothing.
    if (isLottery) return;
    // Subtracting a negative price would add gold.
    if (gold < 0) {
        Debug::log("BuySpin: a price of " + plainNumber(gold) + " gold is refused");
        return;
    }
    if (PlayerPrefs::getInt("gold", 0) < gold) {
        if (goldInappPanel) goldInappPanel->setActive(true);
        return;
    }
    PlayerPrefs::setInt("gold", PlayerPrefs::getInt("gold", 0) - gold);
    setText(GoldText, plainNumber(PlayerPrefs::getInt("gold", 0)));
    Lottery();
}

void lottery::check() {
    GameObject* w = wheel();
    if (!w) return;
    const glm::vec3 angles = w->transform().localEulerAngles();
    Debug::log(anglesText(angles));
    // 224.99998 rounds to about 225, giving k = 6 and 2000 cash instead of segment 5's 25 gold.
    // The fmod handles the top edge: 359.9999 rounds to about 360 and wraps to about 0, which is
    // segment 1, not a ninth one.
    const float z = std::fmod(std::round(angles.z / angleResolution) * angleResolution, 360.0f);
    const int k = static_cast<int>(std::floor(z / segmentDegrees)) + 1;
    // Guards the table index below; an angle outside the eight segments pays nothing.
    if (k < 1 || k > static_cast<int>(prizes.size())) return;
    const Prize& prize = prizes[k - 1];
    GiveReward(std::string(prize.key), prize.amount, k);
}

void lottery::GiveReward(std::string preferences, int reward, int index) {
    Debug::log("yes");
    // The prize is stored before any of the display work, so an absent animator, label or image
    // cannot cost the player the reward.
    PlayerPrefs::setInt(preferences, PlayerPrefs::getInt(preferences, 0) + reward);
    GameObject* prizeSegment = segment(index);
    if (prizeSegment)
        if (auto* animator = prizeSegment->getComponent<Animator>()) animator->setTrigger("prize");
    showBalances();
    if (PlayerPrefs::getInt("spin", 0) >= 1) setInteractable(SpinButton, true);
    setText(GiveRewardText, preferences == "cash" ? plainNumber(reward) + " $" : plainNumber(reward));
    if (!GiveRewardImage) return;
    GameObject* picture = prizeSegment ? prizeSegment->child(0) : nullptr;
    // The reward panel borrows the picture of the winning segment, so the pictures are set up only
    // on the wheel.
    if (Image* prizeImage = picture ? picture->getComponent<Image>() : nullptr) GiveRewardImage->sprite = prizeImage->sprite;
    if (preferences != "cash" && preferences != "gold") GiveRewardImage->preserveAspect = true;
}

void lottery::close() {
    if (rewardPanel) rewardPanel->setActive(false);
}

// Clears the run flag without paying: turnWheel does nothing until Lottery sets it again.
void lottery::show() { isLottery = false; }

void lottery::back() { SceneManager::loadScene(1); }

void lottery::cashInapp() { energyPanel().offers.openCash(); }
void lottery::GoldInapp() { energyPanel().offers.openGold(); }
void lottery::EnergyInapp() { energyPanel().offers.openEnergy(); }
void lottery::BackInapp() { energyPanel().offers.closeAll(); }

void lottery::energyThroughGold(int gold) {
    // Energy cannot be bought with gold while the wheel is turning.
    if (isLottery) return;
    energyPanel().energyThroughGold(gold);
}

void lottery::cashReward() { requestRewardedVideo(RewardedVideo::cash); }
void lottery::goldReward() { requestRewardedVideo(RewardedVideo::gold); }
void lottery::energyReward() { requestRewardedVideo(RewardedVideo::energy); }

}  // namespace hp
