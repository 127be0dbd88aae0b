#pragma once
#include <glm/vec2.hpp>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/ui/image.h"

namespace hp {

// One stroke of a crosshair: it sits at up × spread from the centre.
struct CrosshairPart {
    Ref<Image> image;
    glm::vec2 up{0.0f};

    static void reflect(Record<CrosshairPart>& r) {
        r.field("image", &CrosshairPart::image).field("up", &CrosshairPart::up);
    }
};

}  // namespace hp
