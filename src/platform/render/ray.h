#pragma once
#include <glm/vec3.hpp>

namespace hp {

// A half-line in world space; the direction has unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};
};

}  // namespace hp
