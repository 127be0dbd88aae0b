/*
 * Tests points by taking them back into the rectangle's own unturned frame.
 */
#include "platform/ui/placement.h"

#include <cmath>

namespace hp {

bool Placement::contains(glm::vec2 canvasPoint) const {
    if (toCanvas.isIdentity()) return rect.contains(canvasPoint);
    const glm::vec2 local = toCanvas.inverse().apply(canvasPoint);
    // A turn seen edge-on flattens the plane and has no finite inverse, so it counts as a miss.
    return std::isfinite(local.x) && std::isfinite(local.y) && rect.contains(local);
}

}  // namespace hp
