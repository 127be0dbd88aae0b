#pragma once
#include <glm/vec2.hpp>

#include "platform/ui/rect.h"

namespace hp {

// Where a UI object sits: its rectangle, and the product of the local scales
// from its canvas down to it, which also scales its children's offsets.
struct Placement {
    Rect rect;
    glm::vec2 scale{1.0f};
};

}  // namespace hp
