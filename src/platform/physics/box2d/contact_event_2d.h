#pragma once
#include <vector>

#include "platform/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"

namespace hp {

// Two 2D colliders that began touching in a step, kept until delivery.
struct ContactEvent2D {
    Ref<Collider2D> a, b;
    Ref<GameObject> bodyA, bodyB;  // each side's body object, or its collider's object
    std::vector<ContactPoint2D> contacts;  // normals from b toward a
    glm::vec2 relativeVelocity{0.0f};      // a's velocity minus b's
};

}  // namespace hp
