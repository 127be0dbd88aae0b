/*
 * Keeps the animator's "Reloading" flag true from entry to exit of the state this hook sits on,
 * and resets shooting state at both ends.
 */
#include "player/reloadingbehaviorAnim.h"

#include "platform/animation/animator.h"
#include "platform/animation/state_hook_registry.h"
#include "platform/game_object.h"
#include "player/HandleShooting.h"
#include "player/InputManager.h"

namespace hp {

HP_STATE_HOOK(reloadingbehaviorAnim);

void reloadingbehaviorAnim::onStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    animator.setBool("Reloading", true);
    if (auto* input = animator.getComponent<InputManager>()) input->mouse2 = 0;
}

void reloadingbehaviorAnim::onStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    animator.setBool("Reloading", false);
    // Cleared on leaving the state, however far the reload got.
    HandleShooting::isSniperEmpty = false;
}

}  // namespace hp
