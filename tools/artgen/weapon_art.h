/*
 * Fixes the canvas size for weapon pictures and declares the function that paints one design.
 */
#pragma once
#include "artgen/canvas.h"
#include "artgen/weapon_design.h"

namespace hp::art {

constexpr int weaponSpriteWidth = 480;
constexpr int weaponSpriteHeight = 160;

void drawWeapon(Canvas& canvas, const WeaponDesign& design);

}  // namespace hp::art
