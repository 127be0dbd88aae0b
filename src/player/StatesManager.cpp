/*
 * Refreshes the two flags that the player's own body decides: standing on ground, from a downward
 * ray, and reloading, from the animator. The remaining fields are only stored here for other
 * components.
 */
#include "player/StatesManager.h"

#include "platform/animation/animator.h"
#include "platform/game_object.h"
#include "platform/physics/physics.h"

namespace hp {

HP_COMPONENT(StatesManager);

void StatesManager::reflect(Reflect<StatesManager>& r) {
    r.field("aiming", &StatesManager::aiming)
        .field("walk", &StatesManager::walk)
        .field("shoot", &StatesManager::shoot)
        .field("reloading", &StatesManager::reloading)
        .field("onGround", &StatesManager::onGround)
        .field("horizontal", &StatesManager::horizontal)
        .field("vertical", &StatesManager::vertical)
        .field("lookPosition", &StatesManager::lookPosition)
        .field("lookHitPosition", &StatesManager::lookHitPosition)
        .field("layerMask", &StatesManager::layerMask)
        .method("IsOnGround", &StatesManager::IsOnGround);
}

void StatesManager::fixedUpdate() {
    onGround = IsOnGround();
    // Mirrors the animator's flag, so the animation decides when a reload ends; without an
    // animator the last value stays.
    if (Animator* anim = animator()) reloading = anim->getBool("Reloading");
}

bool StatesManager::IsOnGround() const {
    RaycastHit hit;
    glm::vec3 origin = transform()->position() + glm::vec3(0, groundProbeLift, 0);
    // Only whether something was struck matters; the hit details are dropped. The mask limits
    // which layers count as ground.
    return Physics::raycast(origin, {0, -1, 0}, hit, groundProbeLength, layerMask);
}

Animator* StatesManager::animator() const { return getComponent<Animator>(); }

}  // namespace hp
