#include "level/EnemyBehavior.h"

#include "platform/animation/animator.h"

namespace hp {

HP_COMPONENT(EnemyBehavior);

void EnemyBehavior::reflect(Reflect<EnemyBehavior>& r) {
    r.staticField("IsPlayerFiring", &EnemyBehavior::IsPlayerFiring)
        .field("Health", &EnemyBehavior::Health)
        .field("isFiringAtTheMoment", &EnemyBehavior::isFiringAtTheMoment)
        .field("EnemyState", &EnemyBehavior::EnemyState)
        .field("PathName", &EnemyBehavior::PathName)
        .field("muzzleFlash", &EnemyBehavior::muzzleFlash)
        .field("healthCanvas", &EnemyBehavior::healthCanvas)
        .field("EnemyFloatingHealth", &EnemyBehavior::EnemyFloatingHealth)
        .method("StopAnim", &EnemyBehavior::StopAnim);
}

void EnemyBehavior::StopAnim() {
    isFiringAtTheMoment = false;
    if (!muzzleFlash) return;
    if (Animator* muzzle = muzzleFlash->getComponent<Animator>()) muzzle->setBool("isMuzzle", false);
}

}  // namespace hp
