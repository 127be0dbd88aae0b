/*
 * Edits a line's points with checked counts and indices, and reflects its fields by name. Set the
 * count first, since setPosition never grows the line.
 */
#include "platform/render/line_renderer.h"

#include <string>

#include "platform/game_object.h"
#include "platform/log.h"

namespace hp {

HP_COMPONENT(LineRenderer);

void LineRenderer::setPositionCount(int count) {
    if (count < 0) {
        Debug::log("LineRenderer on " + gameObject()->path() + ": cannot have " + std::to_string(count) + " points");
        return;
    }
    // Shrinking drops points from the end; growing keeps the existing ones.
    positions.resize(static_cast<std::size_t>(count), glm::vec3(0.0f));
}

void LineRenderer::setPosition(int index, glm::vec3 position) {
    // Valid indices run from 0 to count - 1, so a line of 3 points rejects index 3. The check
    // precedes the cast, which would turn a negative index into a huge one.
    if (index < 0 || index >= positionCount()) {
        Debug::log("LineRenderer on " + gameObject()->path() + ": no point " + std::to_string(index) + " (it has " +
                   std::to_string(positionCount()) + ")");
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::reflect(Reflect<LineRenderer>& r) {
    r.field("positions", &LineRenderer::positions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("color", &LineRenderer::color)
        .field("material", &LineRenderer::material)
        .field("useWorldSpace", &LineRenderer::useWorldSpace);
}

}  // namespace hp
