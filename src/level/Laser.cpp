/*
 * Ties a soldier's sight line to an animation state: entry switches it on, exit switches it off
 * and then calls StopAnim.
 */
#include "level/Laser.h"

#include "level/EnemyBehavior.h"
#include "platform/animation/animator.h"
#include "platform/animation/state_hook_registry.h"

namespace hp {

HP_STATE_HOOK(Laser);

namespace {

// The line is child 1 of the muzzle flash object. A soldier lacking either one simply shows no
// line.
void showSightLine(Animator& animator, bool on) {
    auto* soldier = animator.gameObject()->getComponent<EnemyBehavior>();
    if (!soldier || !soldier->muzzleFlash) return;
    if (GameObject* line = soldier->muzzleFlash->child(1)) line->setActive(on);
}

}  // namespace

void Laser::onStateEnter(Animator& animator, const AnimatorStateInfo&, int) { showSightLine(animator, true); }

void Laser::onStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    showSightLine(animator, false);
    if (auto* soldier = animator.gameObject()->getComponent<EnemyBehavior>()) soldier->StopAnim();
}

}  // namespace hp
