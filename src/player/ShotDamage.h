#pragma once
#include <string_view>

namespace hp {

// What one hit takes from a target's health, by weapon. The divisor d comes
// from the level's difficulty and the equipped weapon's index in the store:
// better weapons divide the difficulty by more, so they hit harder.
struct DamageRange {
    float low = 0;
    float high = 0;
};

enum class ShotTarget { soldierBody, soldierHead, drone, vehicle };

float sniperDivisor(int equippedIndex, float difficulty);
float rifleDivisor(int equippedIndex, float difficulty);

// The bounds of the uniform draw for a hit with the sniper rifle (sniper true)
// or the rifle. A sniper head shot kills outright and has no range.
DamageRange damageRange(ShotTarget target, bool sniper, float divisor);

}  // namespace hp
