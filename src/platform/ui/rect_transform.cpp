#include "platform/ui/rect_transform.h"

#include "platform/game_object.h"
#include "platform/ui/canvas_layout.h"

namespace hp {

HP_COMPONENT(RectTransform);

Placement RectTransform::placeIn(const Placement& parent) const {
    const glm::vec3 local = transform()->localScale();
    const glm::vec2 ownScale{local.x, local.y};
    const glm::vec2 low = parent.rect.min + parent.rect.size * anchorMin;
    const glm::vec2 high = parent.rect.min + parent.rect.size * anchorMax;
    const glm::vec2 size = (high - low + sizeDelta * parent.scale) * ownScale;
    const glm::vec2 pivotPoint = low + (high - low) * pivot + anchoredPosition * parent.scale;
    return {Rect{pivotPoint - size * pivot, size}, parent.scale * ownScale};
}

Rect RectTransform::canvasRect(glm::vec2 screenSize) const {
    return CanvasLayout::placementOf(*gameObject(), screenSize).rect;
}

void RectTransform::reflect(Reflect<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace hp
