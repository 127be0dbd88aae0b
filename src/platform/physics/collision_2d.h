#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace hp {

class Collider2D;
class GameObject;

struct ContactPoint2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};  // from the other collider toward this one
};

struct Collision2D {
    Collider2D* collider = nullptr;    // the other collider
    GameObject* gameObject = nullptr;  // the other side's body object, or its collider's object
    std::vector<ContactPoint2D> contacts;
    glm::vec2 relativeVelocity{0.0f};  // this side's velocity minus the other's, as they met
};

}  // namespace hp
