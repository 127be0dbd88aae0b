/*
 * Decides at each entry into the state whether a grenade is thrown. A matching draw and a tagged
 * player are needed, and in mode 1 also the player's "isHiding" flag; throwAt then places the
 * marker and sets the trigger. Leaving the state calls the soldier's StopAnim whether or not
 * anything was thrown.
 */
#include "level/GrenadeLauncher.h"

#include "level/EnemyBehavior.h"
#include "level/Level_Selection.h"
#include "platform/animation/animator.h"
#include "platform/animation/state_hook_registry.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace hp {

HP_STATE_HOOK(GrenadeLauncher);

namespace {

constexpr int throwingDraw = 3;

bool playerHides(GameObject& player) {
    auto* controller = player.getComponent<Animator>();
    return controller && controller->getBool("isHiding");
}

}  // namespace

void GrenadeLauncher::onStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    // The upper bound is excluded, so the draw is 0 to 4 and the value 3 comes up one time in
    // five.
    i = Random::range(0, 5);
    if (i != throwingDraw) return;
    GameObject* player = GameObject::findWithTag("Player");
    if (!player) return;
    const glm::vec3 at = player->transform().position();
    if (Level_Selection::currentMode == 1) {
        if (playerHides(*player)) throwAt(animator, at);
    } else {
        // In the vehicle the marker goes half a unit below the player's position.
        throwAt(animator, at + glm::vec3(0, -0.5f, 0));
    }
}

void GrenadeLauncher::onStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    if (auto* soldier = animator.gameObject()->getComponent<EnemyBehavior>()) soldier->StopAnim();
}

void GrenadeLauncher::throwAt(Animator& animator, glm::vec3 position) {
    if (ExplosiveGenerator) instantiate(*ExplosiveGenerator, position, glm::quat(1, 0, 0, 0));
    animator.setTrigger("ThrowGrenade");
}

}  // namespace hp
