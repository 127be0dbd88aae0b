#pragma once
#include <vector>

#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace hp {

// Two colliders that began touching in a step, kept until delivery.
struct ContactEvent {
    Ref<Collider> a, b;
    Ref<GameObject> bodyA, bodyB;  // each side's body object, or its collider's object
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // normals from b toward a
    glm::vec3 relativeVelocity{0.0f};    // a's velocity minus b's, before the step
};

}  // namespace hp
