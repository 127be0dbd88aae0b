#pragma once
#include <filesystem>
#include <vector>

#include "artgen/atlas_packer.h"
#include "artgen/canvas.h"
#include "artgen/sprite_recipe.h"

namespace hp::art {

// Writes dir/atlas.png (RGBA, straight alpha) and dir/atlas.json (sprite
// name -> rectangle and nine-slice border). Throws std::runtime_error naming
// the file that could not be written.
void writeAtlas(const std::filesystem::path& dir, const std::vector<SpriteRecipe>& recipes,
                const std::vector<Canvas>& pictures, const AtlasLayout& layout);

}  // namespace hp::art
