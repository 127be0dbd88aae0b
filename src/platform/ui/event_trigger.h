#pragma once
#include "platform/component.h"
#include "platform/ui/ui_event.h"

namespace hp {

// Bindings for the pointer on an object: pressed, released, dragged. They fire
// whether or not a control on the object is interactable.
class EventTrigger : public Component {
public:
    UiEvent pointerDown;
    UiEvent pointerUp;
    UiEvent drag;

    static void reflect(Reflect<EventTrigger>& r);
};

}  // namespace hp
