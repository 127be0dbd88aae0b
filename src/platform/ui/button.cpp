/*
 * Registers the button and adds onClick to the fields that selectables share.
 */
#include "platform/ui/button.h"

namespace hp {

HP_COMPONENT(Button);

void Button::reflect(Reflect<Button>& r) {
    reflectSelectable(r);
    r.field("onClick", &Button::onClick);
}

}  // namespace hp
