#pragma once
#include <glm/vec2.hpp>

namespace hp {

// A 2D collider's shape in its body's frame, scale applied: half extents of
// a box or radius (in x) of a circle, around `center`, turned by `angle`.
struct Shape2D {
    glm::vec2 center{0.0f};
    float angle = 0;
    glm::vec2 size{0.0f};

    bool operator==(const Shape2D&) const = default;
};

}  // namespace hp
