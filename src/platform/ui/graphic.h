#pragma once
#include "platform/color.h"
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// Something drawn on a canvas. A raycast target catches the pointer over its
// rectangle, so what lies below gets nothing.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    bool catchesPointer() const { return raycastTarget && isActiveAndEnabled(); }

protected:
    template <class T>
    static void reflectGraphic(Reflect<T>& r) {
        r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace hp
