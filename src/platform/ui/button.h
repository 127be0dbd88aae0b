#pragma once
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace hp {

// A push button. The event system makes the click: a press and a release on
// the button while it is interactable selects it, then calls onClick.
class Button : public Selectable {
public:
    UiEvent onClick;

    static void reflect(Reflect<Button>& r);
};

}  // namespace hp
