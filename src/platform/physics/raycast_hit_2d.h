#pragma once
#include <glm/vec2.hpp>

namespace hp {

class Collider2D;

// Empty (false) when the ray hit nothing.
struct RaycastHit2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0;
    Collider2D* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace hp
