/*
 * Shows one graphic at full alpha, then lowers it by the time since the last Flash. The alpha
 * doubles as the running flag: once it reaches zero, update does nothing.
 */
#include "platform/ui/graphic_flash.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/ui/graphic.h"

namespace hp {

HP_COMPONENT(GraphicFlash);

void GraphicFlash::reflect(Reflect<GraphicFlash>& r) {
    r.field("holdTime", &GraphicFlash::holdTime)
        .field("fadeTime", &GraphicFlash::fadeTime)
        .field("unscaled", &GraphicFlash::unscaled)
        .method("Flash", &GraphicFlash::Flash);
}

void GraphicFlash::Flash(std::string childName) {
    GameObject* target = childName.empty() ? gameObject() : gameObject()->findChild(childName);
    if (!target) target = gameObject();
    // update fades only the graphic in shown_, so the previous one must be hidden here or it would
    // stay visible.
    if (shown_ && shown_.get() != target->getComponent<Graphic>()) shown_->color.a = 0;
    shown_ = target->getComponent<Graphic>();
    if (!shown_) return;
    shown_->color.a = 1;
    age_ = 0;
}

void GraphicFlash::update() {
    Graphic* g = shown_.get();
    if (!g || g->color.a <= 0) return;
    age_ += unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    float fading = age_ - holdTime;
    if (fading <= 0) return;
    // With a hold of 0.6 and a fade of 0.4, age 0.8 gives alpha 0.5. A fadeTime of zero hides at
    // once, without dividing.
    g->color.a = fadeTime > 0 ? std::max(0.0f, 1 - fading / fadeTime) : 0;
}

}  // namespace hp
