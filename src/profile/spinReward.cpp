/*
 * Runs two countdowns, one for the reward and one for energy, and stores both in PlayerPrefs as
 * whole seconds. awake fills in missing balances, loads the timers and keeps a single instance
 * alive across scenes; update then advances both by frame time.
 */
#include "profile/spinReward.h"

#include "ads/AdManager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/number_format.h"
#include "platform/player_prefs.h"
#include "platform/time.h"

namespace hp {

HP_COMPONENT(spinReward);

namespace {

// Whole seconds, fraction dropped toward zero, as the countdowns are stored.
int wholeSeconds(float seconds) { return static_cast<int>(seconds); }

}  // namespace

void spinReward::reflect(Reflect<spinReward>& r) {
    r.staticField("RewardTime", &spinReward::RewardTime)
        .staticField("energyTime", &spinReward::energyTime)
        .staticField("isEnergyTime", &spinReward::isEnergyTime)
        .staticField("instance", &spinReward::instance)
        .staticMethod("Instance", &spinReward::Instance);
}

void spinReward::startRewardCountdown(float seconds) {
    RewardTime = seconds;
    PlayerPrefs::setInt("reward", wholeSeconds(RewardTime));
}

void spinReward::writeFirstRunBalances() {
    // The test is for the key, not the value, so a balance spent down to 0 is not topped up again.
    if (!PlayerPrefs::hasKey("energy")) PlayerPrefs::setInt("energy", 15);
    if (!PlayerPrefs::hasKey("gold")) PlayerPrefs::setInt("gold", 10);
    if (!PlayerPrefs::hasKey("cash")) PlayerPrefs::setInt("cash", 500);
}

void spinReward::awake() {
    writeFirstRunBalances();
    energyTime = static_cast<float>(PlayerPrefs::getInt("energyTimer", 0));
    RewardTime = static_cast<float>(PlayerPrefs::getInt("reward", 0));
    // The first instance stays; a later one removes its own object.
    if (instance && instance.get() != this) {
        destroy(gameObject());
        return;
    }
    instance = this;
    dontDestroyOnLoad(gameObject());
}

void spinReward::start() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBanner();
    Debug::log(plainNumber(RewardTime));
}

void spinReward::update() {
    const float dt = Time::deltaTime();
    countDownReward(dt);
    regenerateEnergy(dt);
}

void spinReward::countDownReward(float dt) {
    if (RewardTime <= 0) return;
    // The last step may end just below zero, say at -0.01, which is stored as 0.
    RewardTime -= dt;
    PlayerPrefs::setInt("reward", wholeSeconds(RewardTime));
}

void spinReward::regenerateEnergy(float dt) {
    // Above the limit the energy timer stands still and resumes from the same value later.
    isEnergyTime = PlayerPrefs::getInt("energy", 0) <= regeneratesUpTo;
    if (!isEnergyTime) return;
    if (energyTime > 0) {
        energyTime -= dt;
    } else {
        // A timer at 0 or less grants a point at once and starts a new period, so a profile with
        // low energy and no stored timer gains one on its first update.
        PlayerPrefs::setInt("energy", PlayerPrefs::getInt("energy", 0) + 1);
        energyTime = energyPeriod;
    }
    PlayerPrefs::setInt("energyTimer", wholeSeconds(energyTime));
}

}  // namespace hp
