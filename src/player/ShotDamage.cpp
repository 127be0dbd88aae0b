#include "player/ShotDamage.h"

#include <array>

namespace hp {
namespace {

// Index 5 multiplies by a quarter rather than dividing; the result is the same.
constexpr int quarterIndex = 5;

float divided(const std::array<float, 7>& factors, float otherFactor, int index, float difficulty) {
    if (index == quarterIndex) return difficulty * 0.25f;
    if (index < 0 || index >= static_cast<int>(factors.size())) return difficulty / otherFactor;
    return difficulty / factors[static_cast<std::size_t>(index)];
}

}  // namespace

// The sniper rifle at index 3 (3.5) divides by more than at index 4 (3): that is the store's data.
float sniperDivisor(int equippedIndex, float difficulty) {
    return divided({1, 1.5f, 1.75f, 3.5f, 3, 4, 5}, 5, equippedIndex, difficulty);
}

float rifleDivisor(int equippedIndex, float difficulty) {
    return divided({1, 1.5f, 1.75f, 2.25f, 3, 4, 6}, 15, equippedIndex, difficulty);
}

DamageRange damageRange(ShotTarget target, bool sniper, float d) {
    switch (target) {
        case ShotTarget::soldierBody: return sniper ? DamageRange{50 / d, 75 / d} : DamageRange{5 / d, 15 / d};
        case ShotTarget::soldierHead: return sniper ? DamageRange{} : DamageRange{5 / d, 15 / d};
        case ShotTarget::drone: return sniper ? DamageRange{25 / d, 75 / d} : DamageRange{5 / d, 15 / d};
        case ShotTarget::vehicle: return sniper ? DamageRange{15 / d, 30 / d} : DamageRange{1 / d, 5 / d};
    }
    return {};
}

}  // namespace hp
