/*
 * Gives the feedback for a landed shot through lookups that tolerate gaps: a missing canvas,
 * overlay or component skips just its own effect. The result of hud may go straight into
 * bloodSplatter, null included.
 */
#include "level/PlayerHit.h"

#include "platform/animation/animator.h"
#include "player/IkHandler.h"
#include "player/InputManager.h"

namespace hp::PlayerHit {

void bloodSplatter(GameObject* hudRoot) {
    GameObject* overlay = hudRoot ? hudRoot->child(1) : nullptr;
    if (Animator* blood = overlay ? overlay->getComponent<Animator>() : nullptr) blood->setTrigger("BloodSplatter");
}

GameObject* hud(int index) {
    GameObject* canvas = GameObject::find("Canvas");
    return canvas ? canvas->child(index) : nullptr;
}

void killOnFootPlayer(GameObject& player, const char* deathTrigger) {
    // Each component is looked up separately, so a player lacking one still gets the others'
    // changes.
    if (auto* input = player.getComponent<InputManager>()) {
        input->mouse2 = 0;
        input->mouse1 = 0;
    }
    if (auto* ik = player.getComponent<IkHandler>()) ik->setEnabled(false);
    if (auto* anim = player.getComponentInChildren<Animator>()) anim->setTrigger(deathTrigger);
}

}  // namespace hp::PlayerHit
