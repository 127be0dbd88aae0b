/*
 * Forwards the static 2D ray query to the PhysicsWorld2D service of whichever engine is current at
 * the call.
 */
#include "platform/physics/physics_2d.h"

#include "platform/engine.h"
#include "platform/physics/physics_world_2d.h"

namespace hp {

RaycastHit2D Physics2D::raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    return Engine::current().service<PhysicsWorld2D>().raycast(origin, direction, distance, layerMask);
}

}  // namespace hp
