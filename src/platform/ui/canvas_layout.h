#pragma once
#include <glm/vec2.hpp>

#include "platform/ui/placement.h"

namespace hp {

class Canvas;
class GameObject;

// Where UI objects sit on their canvas. An object belongs to the UI tree of its
// parent when the parent has a RectTransform or a Canvas; the top of a tree is
// a Canvas covering the screen. An object without a RectTransform fills its parent.
struct CanvasLayout {
    // The canvas at the top of the object's UI tree, or null outside any canvas.
    static const Canvas* rootCanvasOf(const GameObject& object);
    static Placement placeChild(const GameObject& child, const Placement& parent);
    // In canvas units; outside any canvas, in screen pixels.
    static Placement placementOf(const GameObject& object, glm::vec2 screenSize);
    // In screen pixels, origin bottom-left.
    static Rect screenRectOf(const GameObject& object, glm::vec2 screenSize);
};

}  // namespace hp
