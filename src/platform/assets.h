#pragma once
#include "platform/reflect.h"

namespace hp {

// Assets are referenced by name; the window front-end resolves the names
// to pictures, sounds and materials.
using Sprite = Asset<struct SpriteTag>;
using Texture = Asset<struct TextureTag>;
using Material = Asset<struct MaterialTag>;
using AudioClip = Asset<struct AudioClipTag>;

}  // namespace hp
