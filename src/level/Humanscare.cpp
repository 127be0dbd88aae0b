/*
 * Sets the "shock" trigger on each update of the state while the shared IsPlayerFiring flag is up,
 * whichever soldier raised it.
 */
#include "level/Humanscare.h"

#include "level/EnemyBehavior.h"
#include "platform/animation/animator.h"
#include "platform/animation/state_hook_registry.h"

namespace hp {

HP_STATE_HOOK(Humanscare);

void Humanscare::onStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    if (EnemyBehavior::IsPlayerFiring) animator.setTrigger("shock");
}

}  // namespace hp
