#pragma once
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/query_triggers.h"
#include "platform/physics/raycast_hit.h"

namespace hp {

class Collider;

// Game-facing queries on the current engine's physics world. Layer masks
// test the layer of each collider's own object. A ray that starts inside a
// collider does not hit that collider.
struct Physics {
    static constexpr int defaultRaycastLayers = ~(1 << 2);
    static constexpr int allLayers = ~0;
    static constexpr float infinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance; false when there is none.
    static bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = infinity,
                        int layerMask = defaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::ignore);
    // Every collider the ray passes into, nearest first.
    static std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = infinity,
                                              int layerMask = defaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::ignore);
    static std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, int layerMask = allLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::ignore);
    // Queries see transforms as of the last fixed step; this brings code
    // moves in at once.
    static void syncTransforms();
};

}  // namespace hp
