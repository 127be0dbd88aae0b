#pragma once
#include <glm/vec3.hpp>

namespace hp {

// A collider's shape in world units (its scale applied): half extents of a
// box, radius in x of a sphere, radius and total height of a capsule along
// `axis`. A change means the physics shape is rebuilt.
struct ShapeDimensions {
    glm::vec3 size{0.0f};
    int axis = 1;

    bool operator==(const ShapeDimensions&) const = default;
};

}  // namespace hp
