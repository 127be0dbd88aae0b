#pragma once
#include "artgen/paint.h"

namespace hp::art {

enum class Stock { fixed, skeleton, wire, bullpup, sniperSolid, sniperThumbhole, sniperSkeleton };
enum class Magazine { curved, straight, drum, box, none };
enum class Sight { iron, carryHandle, redDot, holo, scope };
enum class Muzzle { flashHider, brake, suppressor, plain };
enum class Handguard { ribbed, vented, wooden, slim };

// The look of one weapon picture, side view, muzzle to the right, drawn into
// a 480 x 160 box.
struct WeaponDesign {
    Rgba body;       // receiver and handguard
    Rgba furniture;  // stock and grip
    Rgba accent;     // magazine, sight rings, muzzle device
    Stock stock;
    Magazine magazine;
    Sight sight;
    Muzzle muzzle;
    Handguard handguard;
    float receiverLength = 120;
    float handguardLength = 110;
    float barrelEnd = 420;
    float barrelWidth = 8;
    float stockDrop = 0;
    float scopeLength = 150;
    float scopeRadius = 9;
    bool bipod = false;
    bool foregrip = false;
};

bool isSniperLayout(const WeaponDesign& design);

}  // namespace hp::art
