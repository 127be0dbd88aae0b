/*
 * Gives game code static physics queries by passing each call, arguments unchanged, to the current
 * engine's physics world.
 */
#include "platform/physics/physics.h"

#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace hp {
namespace {

// Looked up on each call rather than kept, so a query goes to whichever engine is current at that
// moment.
PhysicsWorld& world() { return Engine::current().service<PhysicsWorld>(); }

}  // namespace

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return world().raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return world().raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(glm::vec3 centre, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return world().overlapSphere(centre, radius, layerMask, triggers);
}

// Lets a query made between fixed steps see colliders that were just moved or changed.
void Physics::syncTransforms() { world().syncTransforms(); }

}  // namespace hp
