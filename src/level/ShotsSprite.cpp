/*
 * Sets the bool "IsVictory" on the entering animator; nothing here sets it back.
 */
#include "level/ShotsSprite.h"

#include "platform/animation/animator.h"
#include "platform/animation/state_hook_registry.h"

namespace hp {

HP_STATE_HOOK(ShotsSprite);

void ShotsSprite::onStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    animator.setBool("IsVictory", true);
}

}  // namespace hp
