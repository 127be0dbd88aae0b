/*
 * Derives a canvas's scale and its size in canvas units from the screen size in pixels, and keeps
 * the canvas listed with the EventSystem while it is enabled. Nothing is stored, so a resized
 * screen takes effect at the next call.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/ui/event_system.h"

namespace hp {

HP_COMPONENT(Canvas);

float Canvas::scaleFactor(glm::vec2 screenSize) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // A screen size of zero would make the logarithm infinite, so each side counts as at least one
    // pixel.
    const glm::vec2 screen = glm::max(screenSize, glm::vec2(1.0f));
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms mixes the two ratios geometrically: 2560x720 against 1280x720 gives
    // byWidth 1 and byHeight 0, so a match of 0.5 yields 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

glm::vec2 Canvas::size(glm::vec2 screenSize) const {
    return glm::max(screenSize, glm::vec2(1.0f)) / scaleFactor(screenSize);
}

Placement Canvas::placement(glm::vec2 screenSize) const { return {Rect{glm::vec2(0.0f), size(screenSize)}}; }

void Canvas::onEnable() { Engine::current().service<EventSystem>().addCanvas(this); }

void Canvas::onDisable() {
    if (auto* events = Engine::current().findService<EventSystem>()) events->removeCanvas(this);
}

void Canvas::reflect(Reflect<Canvas>& r) {
    r.field("renderMode", &Canvas::renderMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace hp
