#pragma once
#include <vector>

#include <glm/vec3.hpp>

namespace hp {

class Collider;
class GameObject;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from the other collider toward this one
};

// What a component learns when its object starts touching another collider.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other side's body object, or its collider's object
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.0f};  // this side's velocity minus the other's, as they met
};

}  // namespace hp
