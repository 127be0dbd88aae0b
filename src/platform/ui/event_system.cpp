/*
 * Routes presses, drags and releases to UI objects. Touches are read in the engine's input pass
 * and hit-tested against the canvases from front to back. The object hit is kept per pointer id in
 * pressed_, so drags and the release go to what was pressed, not to what now lies under the
 * finger. The handler is looked up again at each event by climbing from that object, so one
 * disabled in between is passed over.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"

namespace hp {
namespace {

template <class T>
std::vector<T*> liveComponents(const GameObject& o) {
    // The list is a snapshot, so a binding that disables a component does not change the list
    // being walked.
    std::vector<T*> live = o.getComponents<T>();
    std::erase_if(live, [](const T* c) { return !c->isActiveAndEnabled(); });
    return live;
}

template <class T>
T* liveComponent(const GameObject& o) {
    const std::vector<T*> live = liveComponents<T>(o);
    return live.empty() ? nullptr : live.front();
}

// The nearest active object, from `o` upward, with a live component of one of the handler types.
template <class... Handlers>
GameObject* nearestHandler(GameObject* o) {
    // An inactive object, or one whose handlers are all disabled, is skipped and the climb goes
    // on. A null start gives null.
    for (; o; o = o->parent())
        if (o->activeInHierarchy() && ((liveComponent<Handlers>(*o) != nullptr) || ...)) return o;
    return nullptr;
}

// Interactability is not asked here: a button that is not interactable still takes the press
// instead of passing it to a trigger further up.
GameObject* pressHandler(GameObject* o) { return nearestHandler<Selectable, EventTrigger>(o); }
GameObject* dragHandler(GameObject* o) { return nearestHandler<Slider, Scrollbar, EventTrigger>(o); }

bool catchesPointer(const GameObject& o) {
    return std::ranges::any_of(o.getComponents<Graphic>(), [](const Graphic* g) { return g->catchesPointer(); });
}

// Children are drawn after (over) their parent, later siblings over earlier ones;
// outside a mask, nothing inside it is there to hit.
GameObject* topmostHit(GameObject& o, const Placement& here, glm::vec2 point) {
    // A child may stick out of its parent, so a point outside this rectangle still searches the
    // children unless a live mask is here.
    const bool inside = here.contains(point);
    if (inside || !liveComponent<Mask>(o)) {
        for (auto child = o.children().rbegin(); child != o.children().rend(); ++child) {
            if (!(*child)->activeInHierarchy()) continue;
            if (GameObject* hit = topmostHit(**child, CanvasLayout::placeChild(**child, here), point)) return hit;
        }
    }
    // Reached only when no child was hit. Null lets the caller go on to the sibling beneath.
    return catchesPointer(o) && inside ? &o : nullptr;
}

template <class Control>
bool dragControl(GameObject& handler, glm::vec2 delta, glm::vec2 screen) {
    Control* control = liveComponent<Control>(handler);
    // False tells the caller that no control took the drag, so it can try another kind.
    if (!control || !control->isInteractable()) return false;
    control->drag(delta, screen);
    return true;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) {
    // The pass keeps this and the engine by reference, so both must outlive it.
    engine.inputPass.push_back([this, &engine] { processTouches(engine.input().touches()); });
}

EventSystem& EventSystem::current() { return Engine::current().service<EventSystem>(); }

void EventSystem::addCanvas(Canvas* canvas) { canvases_.emplace_back(canvas); }

void EventSystem::removeCanvas(Canvas* canvas) {
    // Entries whose canvas is already gone are swept out as well.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

std::vector<const Canvas*> EventSystem::canvasesTopFirst() const {
    std::vector<const Canvas*> out;
    for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c) {
        const Canvas* canvas = c->get();
        // A nested canvas is left out because topmostHit reaches it through its root's children.
        if (canvas && canvas->isActiveAndEnabled() && canvas->renderMode == RenderMode::screenSpaceOverlay &&
            CanvasLayout::rootCanvasOf(*canvas->gameObject()) == canvas)
            out.push_back(canvas);
    }
    // The list is already newest first, and a stable sort keeps that order among equals: A(0),
    // B(5), C(0), enabled in that order, come out as B, C, A.
    std::ranges::stable_sort(out, [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return out;
}

GameObject* EventSystem::hitTest(glm::vec2 screenPoint, glm::vec2 screen) const {
    for (const Canvas* canvas : canvasesTopFirst()) {
        // Layout is in canvas units: at scale 2, pixel (300, 200) becomes (150, 100).
        const glm::vec2 point = screenPoint / canvas->scaleFactor(screen);
        if (GameObject* hit = topmostHit(*canvas->gameObject(), canvas->placement(screen), point)) return hit;
    }
    return nullptr;
}

glm::vec2 EventSystem::screenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

bool EventSystem::isPointerOverUi(glm::vec2 screenPoint) const { return hitTest(screenPoint, screenSize()) != nullptr; }

void EventSystem::pointerDown(GameObject& hit, int pointerId) {
    // Recorded before any binding runs, and even without a handler. A second press with the same
    // id replaces the first.
    pressed_[pointerId] = &hit;
    if (GameObject* handler = pressHandler(&hit))
        for (EventTrigger* trigger : liveComponents<EventTrigger>(*handler)) trigger->pointerDown.invoke();
}

bool EventSystem::pointerUp(GameObject* releasedOver, int pointerId) {
    const auto press = pressed_.find(pointerId);
    const bool wasPressed = press != pressed_.end();
    GameObject* pressedHit = wasPressed ? press->second.get() : nullptr;
    // Erased before the bindings run, so one that presses again with this id does not lose its new
    // entry.
    if (wasPressed) pressed_.erase(press);

    // If the pressed object has been destroyed, this finds no handler and the release is dropped;
    // it does not fall to what lies under the pointer.
    GameObject* handler = pressHandler(wasPressed ? pressedHit : releasedOver);
    if (!handler) return false;
    for (EventTrigger* trigger : liveComponents<EventTrigger>(*handler)) trigger->pointerUp.invoke();
    // Handlers are compared, not the objects hit, so pressing a button's label and letting go on
    // its icon still clicks. The lookup comes after the bindings, so one that hides the button
    // prevents the click.
    return wasPressed && pressHandler(releasedOver) == handler && clickOn(*handler);
}

bool EventSystem::clickOn(GameObject& pressed) {
    Button* button = liveComponent<Button>(pressed);
    if (!button || !button->isInteractable()) return false;
    // Set first, so onClick listeners already see this object as the selected one.
    selected_ = &pressed;
    button->onClick.invoke();
    return true;
}

bool EventSystem::click(GameObject& object, int pointerId) {
    pointerDown(object, pointerId);
    return pointerUp(&object, pointerId);
}

void EventSystem::drag(GameObject& hit, glm::vec2 delta) {
    GameObject* handler = dragHandler(&hit);
    if (!handler) return;
    // A scroll bar moves only if no live, interactable slider took the drag; the triggers below
    // fire in either case.
    if (!dragControl<Slider>(*handler, delta, screenSize())) dragControl<Scrollbar>(*handler, delta, screenSize());
    for (EventTrigger* trigger : liveComponents<EventTrigger>(*handler)) trigger->drag.invoke();
}

void EventSystem::processTouches(const std::vector<Touch>& touches) {
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::began:
                if (GameObject* hit = hitTest(t.position, screenSize())) pointerDown(*hit, t.fingerId);
                break;
            case TouchPhase::moved:
                // A finger that began off the UI has no entry here, so sliding it onto a slider
                // moves nothing.
                if (auto it = pressed_.find(t.fingerId); it != pressed_.end() && it->second)
                    drag(*it->second, t.deltaPosition);
                break;
            case TouchPhase::stationary:
                break;
            case TouchPhase::ended:
                if (pressed_.contains(t.fingerId)) pointerUp(hitTest(t.position, screenSize()), t.fingerId);
                break;
            case TouchPhase::canceled:
                // With nothing released over, the pointerUp bindings still run but no handler can
                // match, so a canceled touch never clicks.
                if (pressed_.contains(t.fingerId)) pointerUp(nullptr, t.fingerId);
                break;
        }
    }
}

}  // namespace hp
