#pragma once
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace hp {

// An axis-aligned rectangle, origin bottom-left like the screen.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    // A negative scale flips a rectangle; it still covers the same area.
    bool contains(glm::vec2 p) const {
        const glm::vec2 lo = glm::min(min, max());
        const glm::vec2 hi = glm::max(min, max());
        return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
    }
};

}  // namespace hp
