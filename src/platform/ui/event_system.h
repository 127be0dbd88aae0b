#pragma once
#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"

namespace hp {

class Canvas;

// Pointer events for the UI, one per engine. A finger and the console take the
// same path: pointerDown on the object under the pointer, drag while it moves,
// pointerUp where it is released. Each event goes to the nearest object, from
// the one hit upward, that handles it: presses and releases to a control or an
// EventTrigger, drags to a slider, a scroll bar or an EventTrigger. Releasing
// on the control that was pressed clicks it: an interactable button becomes
// the selected object, then its onClick runs.
//
// Fingers are read right after the frame's input is latched, before any
// tick: a touch that begins over the UI presses, moving drags, ending releases.
class EventSystem : public Service {
public:
    explicit EventSystem(Engine& engine);
    static EventSystem& current();

    // Pixels, as the host set them on Screen.
    static glm::vec2 screenSize();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }

    // The top-most raycast target under a screen point (pixels, origin
    // bottom-left) among the live overlay canvases: a higher sorting order is
    // on top, then the canvas enabled later; within a canvas, children over
    // their parent and later siblings over earlier ones. Rectangles count as
    // turned and scaled; a mask hides what it holds outside itself. Null over no UI.
    GameObject* hitTest(glm::vec2 screenPoint, glm::vec2 screen) const;
    // Whether a finger there is on the UI (and should not also turn the camera).
    bool isPointerOverUi(glm::vec2 screenPoint) const;

    void pointerDown(GameObject& hit, int pointerId = 0);
    // Pointer-up bindings of what the pointer pressed (or, with no press, of
    // what it is released over), then the click. Returns whether it clicked.
    bool pointerUp(GameObject* releasedOver, int pointerId = 0);
    void drag(GameObject& hit, glm::vec2 delta);        // delta in pixels
    bool click(GameObject& object, int pointerId = 0);  // press and release on the object

    void processTouches(const std::vector<Touch>& touches);

    // Canvases register while enabled.
    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);

private:
    bool clickOn(GameObject& pressed);
    std::vector<const Canvas*> canvasesTopFirst() const;

    std::vector<Ref<Canvas>> canvases_;       // in the order they were enabled
    std::map<int, Ref<GameObject>> pressed_;  // what each pointer went down on
    Ref<GameObject> selected_;
};

}  // namespace hp
