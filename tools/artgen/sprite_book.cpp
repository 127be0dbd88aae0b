/*
 * Collects the recipes of all groups in one vector; the order of the calls is the order of the
 * result.
 */
#include "artgen/sprite_book.h"

namespace hp::art {

std::vector<SpriteRecipe> allSprites() {
    std::vector<SpriteRecipe> out;
    addWeaponSprites(out);
    addPrizeSprites(out);
    addIconSprites(out);
    addFrameSprites(out);
    addHudSprites(out);
    addTitleSprites(out);
    addSceneSprites(out);
    return out;
}

}  // namespace hp::art
