#pragma once
#include <glm/vec2.hpp>

#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit_2d.h"

namespace hp {

// Game-facing queries on the current engine's 2D physics. A ray that starts
// inside a collider does not hit that collider.
struct Physics2D {
    static RaycastHit2D raycast(glm::vec2 origin, glm::vec2 direction, float distance = Physics::infinity,
                                int layerMask = Physics::defaultRaycastLayers);
};

}  // namespace hp
