#pragma once
#include <string_view>

#include "artgen/path.h"

namespace hp::art {

// Our own pen-drawn capitals and digits, for banners, the logo and prize
// amounts. Throws std::invalid_argument for a character it has no glyph for.
struct TextStyle {
    float height;   // cap height
    float weight;   // pen width
    float spacing = 0.45f;  // gap between letters, in cap heights
};

Path textPath(std::string_view text, glm::vec2 centre, const TextStyle& style);
float textWidth(std::string_view text, const TextStyle& style);

}  // namespace hp::art
