#pragma once
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// Clips what lies inside its object to the object's rectangle: children are
// drawn only there, and the pointer finds them only there. The object's own
// image is the mask's shape; showMaskGraphic off keeps it from being drawn.
class Mask : public Component {
public:
    bool showMaskGraphic = true;

    static void reflect(Reflect<Mask>& r);
};

}  // namespace hp
