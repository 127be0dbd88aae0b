#include "render/pointer_router.h"

#include <iterator>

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
    if (mouse().owner == Owner::game || mouse().owner == Owner::ads) return nullptr;
    return buttonOf(engine.service<EventSystem>().hitTest(mouse().position, screen));
}

GameObject* PointerRouter::pressedButton() const {
    return mouse().owner == Owner::ui ? buttonOf(mouse().pressedHit.get()) : nullptr;
}

void PointerRouter::apply(Engine& engine, AdOverlay& ads, glm::vec2 screen) {
    startFrame();
    while (!pending_.empty() && take(pending_.front(), engine, ads, screen)) pending_.pop_front();

    InputSystem& input = engine.input();
    input.setTouches(endFrame());
    const bool gameHasMouse = mouse().owner == Owner::none || mouse().owner == Owner::game;
    const glm::vec2 motion =
        gameHasMouse ? (mouse().position - cursorAtLastFrame_) * mouseAxisPerPixel : glm::vec2(0.0f);
    input.setAxis("Mouse X", motion.x);
    input.setAxis("Mouse Y", motion.y);
    cursorAtLastFrame_ = mouse().position;
}

// Last frame's ended touches are gone; the others stand still until they move.
void PointerRouter::startFrame() {
    for (auto& [id, f] : fingers_) {
        f.touchChanged = false;
        if (!f.touch) continue;
        if (f.touch->phase == TouchPhase::ended)
            f.touch.reset();
        else
            f.touch->phase = TouchPhase::stationary;
    }
}

// The game's touches of the frame, by finger id; fingers that hold nothing are forgotten.
std::vector<Touch> PointerRouter::endFrame() {
    std::vector<Touch> touches;
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = it->second;
        if (f.touch) {
            f.touch->deltaPosition = f.touch->position - f.touchAtLastFrame;
            if (f.touch->phase == TouchPhase::stationary && f.touch->deltaPosition != glm::vec2(0.0f))
                f.touch->phase = TouchPhase::moved;
            f.touchAtLastFrame = f.touch->position;
            touches.push_back(*f.touch);
        }
        const bool idle = it->first != finger && f.owner == Owner::none && !f.touch && !f.touchChanged;
        it = idle ? fingers_.erase(it) : std::next(it);
    }
    return touches;
}

bool PointerRouter::take(const PointerEvent& event, Engine& engine, AdOverlay& ads, glm::vec2 screen) {
    Finger& f = fingers_[event.finger];
    switch (event.kind) {
        case PointerEvent::Kind::move: {
            const glm::vec2 delta = event.position - f.position;
            f.position = event.position;
            if (f.owner == Owner::game && f.touch) f.touch->position = f.position;
            if (f.owner == Owner::ui && f.pressedHit) engine.service<EventSystem>().drag(*f.pressedHit, delta);
            return true;
        }
        case PointerEvent::Kind::press:
            if (f.owner != Owner::none) return true;
            if (f.touchChanged || f.touch) return false;  // the last touch's end shows first
            press(event.finger, event.position, engine, ads, screen);
            return true;
        case PointerEvent::Kind::release:
            if (f.owner == Owner::game && f.touchChanged) return false;
            release(event.finger, event.position, engine, screen);
            return true;
    }
    return true;
}

void PointerRouter::press(int id, glm::vec2 at, Engine& engine, AdOverlay& ads, glm::vec2 screen) {
    Finger& f = fingers_[id];
    f.position = at;
    if (AdSimulation* simulation = engine.findService<AdSimulation>();
        simulation && ads.press(*simulation, at, screen)) {
        f.owner = Owner::ads;
        return;
    }
    EventSystem& events = engine.service<EventSystem>();
    if (GameObject* hit = events.hitTest(at, screen); hit && !scrollsContent(hit)) {
        f.owner = Owner::ui;
        f.pressedHit = hit;
        events.pointerDown(*hit, id);
        return;
    }
    // Elsewhere, and on content that scrolls (which waits for the finger to
    // lift before it settles), the press is the game's finger; the UI takes
    // its share of that finger itself.
    f.owner = Owner::game;
    f.touch = Touch{id, at, glm::vec2(0.0f), TouchPhase::began};
    f.touchAtLastFrame = at;
    f.touchChanged = true;
}

void PointerRouter::release(int id, glm::vec2 at, Engine& engine, glm::vec2 screen) {
    Finger& f = fingers_[id];
    f.position = at;
    if (f.owner == Owner::ui) {
        EventSystem& events = engine.service<EventSystem>();
        events.pointerUp(events.hitTest(at, screen), id);
        f.pressedHit.reset();
    } else if (f.owner == Owner::game && f.touch) {
        f.touch->position = at;
        f.touch->phase = TouchPhase::ended;
        f.touchChanged = true;
    }
    f.owner = Owner::none;
}

}  // namespace hp
