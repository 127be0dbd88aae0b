/*
 * Keeps the animator's "Switching" flag true from entry to exit of the state this hook sits on,
 * and holds no data itself.
 */
#include "player/switchBehaviorAnim.h"

#include "platform/animation/animator.h"
#include "platform/animation/state_hook_registry.h"

namespace hp {

HP_STATE_HOOK(switchBehaviorAnim);

void switchBehaviorAnim::onStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    animator.setBool("Switching", true);
}

void switchBehaviorAnim::onStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    animator.setBool("Switching", false);
}

}  // namespace hp
