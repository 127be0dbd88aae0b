#pragma once
#include <glm/vec2.hpp>

#include "platform/ui/affine2.h"
#include "platform/ui/rect.h"

namespace hp {

// Where a UI object sits: its rectangle, laid out in its own frame; the map
// from that frame to its canvas, which carries the turns of the object and its
// ancestors (each about its pivot); and the product of the local scales from
// its canvas down to it, which also scales its children's offsets.
struct Placement {
    Rect rect;
    glm::vec2 scale{1.0f};
    Affine2 toCanvas;

    // Whether a point in canvas units lies on the rectangle as turned.
    bool contains(glm::vec2 canvasPoint) const;
};

}  // namespace hp
