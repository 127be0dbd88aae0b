/*
 * Asks the level controller to InvokeFail when the animator enters this state; without a
 * controller instance nothing happens.
 */
#include "level/Panelsmanager.h"

#include "level/GamePlayScript.h"
#include "platform/animation/state_hook_registry.h"

namespace hp {

HP_STATE_HOOK(Panelsmanager);

void Panelsmanager::onStateEnter(Animator&, const AnimatorStateInfo&, int) {
    if (GamePlayScript* game = GamePlayScript::Instance()) game->InvokeFail();
}

}  // namespace hp
