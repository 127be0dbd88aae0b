/*
 * Holds back the camera rig and one HUD entry at the start and releases them when cameraAnim is
 * called. start prepares the waiting state and switches the Animator on in mode 2 only; cameraAnim
 * undoes it, and is registered by name in reflect so that it can be called from outside the code.
 * Objects and components that are looked up and not found are skipped.
 */
#include "camera/mode2Camera.h"

#include "camera/FreeCameraLook.h"
#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "platform/animation/animator.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace hp {

HP_COMPONENT(mode2Camera);

void mode2Camera::reflect(Reflect<mode2Camera>& r) { r.method("cameraAnim", &mode2Camera::cameraAnim); }

namespace {

FreeCameraLook* rigAbove(const GameObject& from) { return from.getComponentInParent<FreeCameraLook>(); }

// Starts at the parent and climbs two more levels; a shorter chain yields null, which enable
// accepts.
FreeCameraLook* rigOnGreatGrandparent(const GameObject& from) {
    GameObject* up = from.parent();
    for (int i = 0; i < 2 && up; ++i) up = up->parent();
    return up ? up->getComponent<FreeCameraLook>() : nullptr;
}

void enable(FreeCameraLook* rig) {
    if (rig) rig->setEnabled(true);
}

}  // namespace

// Outside mode 2 the animation never plays, so the rig stays off.
void mode2Camera::start() {
    if (FreeCameraLook* rig = rigAbove(*gameObject())) rig->setEnabled(false);
    showMode2Hud(false);
    // The rig and HUD are already off at this point, so the other modes leave with both off.
    if (Level_Selection::currentMode != 2) return;
    if (auto* animator = getComponent<Animator>()) animator->setEnabled(true);
}

// The camera comes to rest on its holder (its local origin), wherever the
// rig stands in the world.
void mode2Camera::cameraAnim() {
    Time::setTimeScale(1);
    enable(rigAbove(*gameObject()));
    // The rig may sit at either place, so both lookups are tried; finding the same rig twice only
    // enables it again.
    enable(rigOnGreatGrandparent(*gameObject()));
    if (GameObject* intro = gameObject()->root()->child(0)) intro->setActive(false);
    showMode2Hud(true);
    // The Animator goes off before the camera is given its resting position below.
    if (auto* animator = getComponent<Animator>()) animator->setEnabled(false);
    if (GameObject* first = gameObject()->child(0))
        if (GameObject* shown = first->child(0)) shown->setActive(true);
    transform()->setLocalPosition({0, 0, 0});
}

// HUD must have at least two entries, as index 1 is read without a check; an empty entry is
// skipped.
void mode2Camera::showMode2Hud(bool show) {
    GamePlayScript* level = GamePlayScript::Instance();
    if (!level) return;
    if (GameObject* hud = level->HUD[1].get()) hud->setActive(show);
}

}  // namespace hp
