#include "render/pointer_router.h"

#include "platform/ads/ad_simulation.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "render/ad_overlay.h"

namespace hp {
namespace {

// The object a press on `hit` would work: the nearest live button from it upward.
GameObject* buttonOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        for (const Button* b : o->getComponents<Button>())
            if (b->isActiveAndEnabled()) return o;
    return nullptr;
}

template <class T>
bool hasLive(const GameObject& o) {
    for (const T* c : o.getComponents<T>())
        if (c->isActiveAndEnabled()) return true;
    return false;
}

// Whether dragging from `hit` scrolls content (a scroll bar or a drag
// trigger, the nearest drag handler from it upward), rather than moving a slider.
bool scrollsContent(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        if (hasLive<Slider>(*o)) return false;
        if (hasLive<Scrollbar>(*o)) return true;
        for (const EventTrigger* t : o->getComponents<EventTrigger>())
            if (t->isActiveAndEnabled() && !t->drag.bindings.empty()) return true;
    }
    return false;
}

}  // namespace

GameObject* PointerRouter::hovered(Engine& engine, glm::vec2 screen) const {
    if (owner_ == Owner::game || owner_ == Owner::ads) return nullptr;
    return buttonOf(engine.service<EventSystem>().hitTest(cursor_, screen));
}

GameObject* PointerRouter::pressedButton() const { return owner_ == Owner::ui ? buttonOf(pressedHit_.get()) : nullptr; }

void PointerRouter::apply(Engine& engine, AdOverlay& ads, glm::vec2 screen) {
    touchChanged_ = false;
    if (touch_) {
        if (touch_->phase == TouchPhase::ended)
            touch_.reset();
        else
            touch_->phase = TouchPhase::stationary;
    }
    while (!pending_.empty() && take(pending_.front(), engine, ads, screen)) pending_.pop_front();

    InputSystem& input = engine.input();
    if (touch_) {
        touch_->deltaPosition = touch_->position - touchAtLastFrame_;
        if (touch_->phase == TouchPhase::stationary && touch_->deltaPosition != glm::vec2(0.0f))
            touch_->phase = TouchPhase::moved;
        touchAtLastFrame_ = touch_->position;
        input.setTouches({*touch_});
    } else {
        input.setTouches({});
    }
    const bool gameHasMouse = owner_ == Owner::none || owner_ == Owner::game;
    const glm::vec2 motion = gameHasMouse ? (cursor_ - cursorAtLastFrame_) * mouseAxisPerPixel : glm::vec2(0.0f);
    input.setAxis("Mouse X", motion.x);
    input.setAxis("Mouse Y", motion.y);
    cursorAtLastFrame_ = cursor_;
}

bool PointerRouter::take(const PointerEvent& event, Engine& engine, AdOverlay& ads, glm::vec2 screen) {
    switch (event.kind) {
        case PointerEvent::Kind::move: {
            const glm::vec2 delta = event.position - cursor_;
            cursor_ = event.position;
            if (owner_ == Owner::game && touch_) touch_->position = cursor_;
            if (owner_ == Owner::ui && pressedHit_) engine.service<EventSystem>().drag(*pressedHit_, delta);
            return true;
        }
        case PointerEvent::Kind::press:
            if (owner_ != Owner::none) return true;
            if (touchChanged_ || touch_) return false;  // the last touch's end shows first
            press(event.position, engine, ads, screen);
            return true;
        case PointerEvent::Kind::release:
            if (owner_ == Owner::game && touchChanged_) return false;
            release(event.position, engine, screen);
            return true;
    }
    return true;
}

void PointerRouter::press(glm::vec2 at, Engine& engine, AdOverlay& ads, glm::vec2 screen) {
    cursor_ = at;
    if (AdSimulation* simulation = engine.findService<AdSimulation>();
        simulation && ads.press(*simulation, at, screen)) {
        owner_ = Owner::ads;
        return;
    }
    EventSystem& events = engine.service<EventSystem>();
    if (GameObject* hit = events.hitTest(at, screen); hit && !scrollsContent(hit)) {
        owner_ = Owner::ui;
        pressedHit_ = hit;
        events.pointerDown(*hit, finger);
        return;
    }
    // Elsewhere, and on content that scrolls (which waits for the finger to
    // lift before it settles), the press is the game's finger; the UI takes
    // its share of that finger itself.
    owner_ = Owner::game;
    touch_ = Touch{finger, at, glm::vec2(0.0f), TouchPhase::began};
    touchAtLastFrame_ = at;
    touchChanged_ = true;
}

void PointerRouter::release(glm::vec2 at, Engine& engine, glm::vec2 screen) {
    cursor_ = at;
    if (owner_ == Owner::ui) {
        EventSystem& events = engine.service<EventSystem>();
        events.pointerUp(events.hitTest(at, screen), finger);
        pressedHit_.reset();
    } else if (owner_ == Owner::game && touch_) {
        touch_->position = at;
        touch_->phase = TouchPhase::ended;
        touchChanged_ = true;
    }
    owner_ = Owner::none;
}

}  // namespace hp
