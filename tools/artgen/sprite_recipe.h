#pragma once
#include <functional>
#include <string>

#include "artgen/canvas.h"

namespace hp::art {

// Pixels kept unstretched at each edge when the sprite is drawn nine-sliced.
struct NineSlice {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

struct SpriteRecipe {
    std::string name;
    int width, height;
    NineSlice border;
    std::function<void(Canvas&)> draw;
};

}  // namespace hp::art
