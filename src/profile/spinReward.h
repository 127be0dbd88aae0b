#pragma once
#include "platform/component.h"
#include "platform/object.h"
#include "platform/reflect.h"

namespace hp {

// The two real-time countdowns of the meta-game: energy regeneration and the
// lottery's free spin. The first object made writes the first-run balances
// and survives every scene load; later copies remove themselves.
class spinReward : public Component {
public:
    static constexpr float energyPeriod = 120;
    static constexpr int regeneratesUpTo = 8;  // a point is added while energy is at most this

    static inline float RewardTime = 0;
    static inline float energyTime = 0;
    static inline bool isEnergyTime = false;
    static inline Ref<spinReward> instance;

    static spinReward* Instance() { return instance.get(); }
    // Starts the free-spin cooldown and stores it at once, so a screen that
    // reads "reward" this frame, before the timer's tick, already sees it.
    static void startRewardCountdown(float seconds);

    void awake() override;
    void start() override;
    void update() override;

    static void reflect(Reflect<spinReward>& r);

private:
    static void writeFirstRunBalances();
    static void countDownReward(float dt);
    static void regenerateEnergy(float dt);
};

}  // namespace hp
