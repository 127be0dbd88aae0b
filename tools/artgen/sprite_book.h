#pragma once
#include <vector>

#include "artgen/sprite_recipe.h"

namespace hp::art {

// Every sprite of the atlas, grouped by where it is seen.
std::vector<SpriteRecipe> allSprites();

void addWeaponSprites(std::vector<SpriteRecipe>& out);
void addIconSprites(std::vector<SpriteRecipe>& out);
void addPrizeSprites(std::vector<SpriteRecipe>& out);
void addFrameSprites(std::vector<SpriteRecipe>& out);
void addHudSprites(std::vector<SpriteRecipe>& out);
void addTitleSprites(std::vector<SpriteRecipe>& out);
void addSceneSprites(std::vector<SpriteRecipe>& out);

}  // namespace hp::art
