/*
 * Fires the Reload trigger on the object's Animator, using components looked up once in start.
 */
#include "player/HandleAnimation.h"

#include "platform/animation/animator.h"
#include "platform/game_object.h"
#include "player/StatesManager.h"

namespace hp {

HP_COMPONENT(HandleAnimation);

void HandleAnimation::reflect(Reflect<HandleAnimation>& r) {
    r.field("anim", &HandleAnimation::anim)
        .field("states", &HandleAnimation::states)
        .method("StartReloading", &HandleAnimation::StartReloading);
}

void HandleAnimation::start() {
    anim = getComponent<Animator>();
    states = getComponent<StatesManager>();
}

void HandleAnimation::StartReloading() {
    // Without a StatesManager the request still goes through; only its reloading flag holds one
    // back.
    if (states && states->reloading) return;
    if (anim) anim->setTrigger("Reload");
}

}  // namespace hp
