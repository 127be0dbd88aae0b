#pragma once
#include <glm/vec2.hpp>

#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/ui/placement.h"

namespace hp {

// The rectangle of a UI object, beside its Transform. Anchors are fractions of
// the parent's rectangle; the pivot is the fraction of this rectangle that sits
// at the anchor point plus anchoredPosition; sizeDelta is what the rectangle
// has beyond the anchors' span. The Transform's localScale scales it about the
// pivot, together with everything inside, and its localRotation turns it and
// everything inside about the pivot, as seen on the screen's plane. The
// Transform's position plays no part in the layout.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // Placed inside the parent's placement, in the parent's canvas units.
    Placement placeIn(const Placement& parent) const;
    // On its canvas for a screen of that size, in canvas units.
    Rect canvasRect(glm::vec2 screenSize) const;

    static void reflect(Reflect<RectTransform>& r);
};

}  // namespace hp
