#pragma once
#include <glm/vec3.hpp>

namespace hp {

class Collider;
class GameObject;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
    Collider* collider = nullptr;
    GameObject* body = nullptr;  // owner of the collider's rigid body, or the collider's own object
};

}  // namespace hp
