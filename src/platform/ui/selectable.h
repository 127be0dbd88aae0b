#pragma once
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// A control the player can operate (button, slider, scroll bar). A control that
// is not interactable still catches the pointer but does nothing.
class Selectable : public Component {
public:
    bool interactable = true;

    bool isInteractable() const { return interactable && isActiveAndEnabled(); }

protected:
    // Designer values written while a scene file is read (or into a template)
    // send no events: the objects the events call may not exist yet.
    bool sendsEvents() const;

    template <class T>
    static void reflectSelectable(Reflect<T>& r) {
        r.field("interactable", &Selectable::interactable);
    }
};

}  // namespace hp
