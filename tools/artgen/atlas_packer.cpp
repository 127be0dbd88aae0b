/*
 * Sets rectangles left to right on shelves and opens a new shelf when a row is full. It sorts
 * indices, not sizes, so each result returns to its caller's slot.
 */
#include "artgen/atlas_packer.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace hp::art {

AtlasLayout packAtlas(const std::vector<PackedRect>& sizes, int width, int padding) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sizes[a].h != sizes[b].h ? sizes[a].h > sizes[b].h : sizes[a].w > sizes[b].w;
    });
    AtlasLayout layout{width, 1, std::vector<PackedRect>(sizes.size())};
    int x = padding, y = padding, shelf = 0;
    for (std::size_t i : order) {
        const PackedRect& s = sizes[i];
        if (s.w + 2 * padding > width) throw std::invalid_argument("sprite wider than the atlas");
        // With width 10 and padding 1, a 4-wide rectangle moves x from 1 to 6; a second needs 6 +
        // 4 + 1 = 11, so it wraps.
        if (x + s.w + padding > width) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        layout.rects[i] = {x, y, s.w, s.h};
        x += s.w + padding;
        shelf = std::max(shelf, s.h);
    }
    while (layout.height < y + shelf + padding) layout.height *= 2;
    return layout;
}

}  // namespace hp::art
