#pragma once
#include <vector>

namespace hp::art {

struct PackedRect {
    int x, y, w, h;
};

struct AtlasLayout {
    int width, height;
    std::vector<PackedRect> rects;  // in the order of the sizes given
};

// Shelf packing, tallest first, with `padding` free pixels around every
// rectangle; the height is the smallest power of two that fits. Throws
// std::invalid_argument when a rectangle is wider than the atlas.
AtlasLayout packAtlas(const std::vector<PackedRect>& sizes, int width, int padding);

}  // namespace hp::art
