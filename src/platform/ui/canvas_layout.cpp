/*
 * Climbs the parent chain to the top of a UI tree, then places each rectangle inside its parent's
 * on the way back down. Nothing is cached, so each query repeats the walk and sees the current
 * transforms.
 */
#include "platform/ui/canvas_layout.h"

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace hp {
namespace {

bool isUi(const GameObject& object) { return object.getComponent<RectTransform>() || object.getComponent<Canvas>(); }

bool isTreeTop(const GameObject& object) {
    const GameObject* parent = object.parent();
    return !parent || !isUi(*parent);
}

}  // namespace

const Canvas* CanvasLayout::rootCanvasOf(const GameObject& object) {
    const GameObject* top = &object;
    while (!isTreeTop(*top)) top = top->parent();
    return top->getComponent<Canvas>();
}

Placement CanvasLayout::placeChild(const GameObject& child, const Placement& parent) {
    const RectTransform* rect = child.getComponent<RectTransform>();
    return rect ? rect->placeIn(parent) : parent;
}

Placement CanvasLayout::placementOf(const GameObject& object, glm::vec2 screenSize) {
    // Only a canvas at the top sets the frame; a nested one is placed like any other child.
    if (isTreeTop(object)) {
        if (const Canvas* canvas = object.getComponent<Canvas>()) return canvas->placement(screenSize);
        return placeChild(object, Placement{Rect{glm::vec2(0.0f), screenSize}});
    }
    return placeChild(object, placementOf(*object.parent(), screenSize));
}

Rect CanvasLayout::screenRectOf(const GameObject& object, glm::vec2 screenSize) {
    const Canvas* canvas = rootCanvasOf(object);
    const float pixels = canvas ? canvas->scaleFactor(screenSize) : 1.0f;
    const Rect r = placementOf(object, screenSize).rect;
    // Position and size both scale: at 2 pixels per unit, a rectangle at (10, 20) sized 100x50
    // becomes (20, 40) sized 200x100. Turns held in toCanvas are not applied.
    return {r.min * pixels, r.size * pixels};
}

}  // namespace hp
