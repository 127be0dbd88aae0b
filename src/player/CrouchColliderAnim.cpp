#include "player/CrouchColliderAnim.h"

#include "platform/animation/animator.h"
#include "platform/animation/state_hook_registry.h"
#include "platform/physics/capsule_collider.h"

namespace hp {

HP_STATE_HOOK(CrouchColliderAnim);

namespace {

constexpr float standingHeight = 1.55f;
constexpr float crouchShrink = 1.5f;
constexpr float crouchingCentreHeight = 0.6f;

}  // namespace

// A crouch entered from a crouch shrinks the capsule once more: each entry
// divides what it finds.
void CrouchColliderAnim::onStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    auto* capsule = animator.gameObject()->getComponent<CapsuleCollider>();
    if (!capsule) return;
    if (isColliderNormal) {
        capsule->height = standingHeight;
        capsule->center = {0, standingHeight / 2, 0};
        return;
    }
    CapsuleColliderHeight = capsule->height;
    CapsuleCollider_Y_Positon = capsule->center.y;
    capsule->height = capsule->height / crouchShrink;
    capsule->center = {capsule->center.x, crouchingCentreHeight, capsule->center.z};
}

}  // namespace hp
