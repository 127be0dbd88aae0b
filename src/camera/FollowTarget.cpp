#include "camera/FollowTarget.h"

#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/time.h"

namespace hp {

void FollowTarget::SetTarget(Transform* newTransform) { target = newTransform; }

void FollowTarget::FindTargetPlayer() {
    if (target) return;
    if (GameObject* player = GameObject::findWithTag("Player")) SetTarget(&player->transform());
}

void FollowTarget::start() {
    if (autoTargetPlayer) FindTargetPlayer();
}

// Only a target moved by physics is followed; a kinematic or body-less one
// leaves the rig where it is.
void FollowTarget::fixedUpdate() {
    if (autoTargetPlayer && (!target || !target->gameObject()->activeInHierarchy())) FindTargetPlayer();
    if (!target) return;
    const auto* body = target->gameObject()->getComponent<Rigidbody>();
    if (body && !body->isKinematic) Follow(Time::deltaTime());
}

}  // namespace hp
