/*
 * Computes a UI object's rectangle, accumulated scale and turn from its parent's placement.
 * Rectangles stay axis-aligned in their own frames while the turns gather in toCanvas.
 */
#include "platform/ui/rect_transform.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.h"
#include "platform/ui/canvas_layout.h"

namespace hp {
namespace {

// What a rotation does to the screen's plane: its x and y axes, seen face on.
glm::mat2 onScreenPlane(glm::quat rotation) {
    // Each column is the image of one axis, and dropping z projects it: a turn of 60 degrees about
    // y halves the width.
    const glm::mat3 m = glm::mat3_cast(rotation);
    return {m[0].x, m[0].y, m[1].x, m[1].y};
}

}  // namespace

HP_COMPONENT(RectTransform);

Placement RectTransform::placeIn(const Placement& parent) const {
    const glm::vec3 local = transform()->localScale();
    const glm::vec2 ownScale{local.x, local.y};
    const glm::vec2 low = parent.rect.min + parent.rect.size * anchorMin;
    const glm::vec2 high = parent.rect.min + parent.rect.size * anchorMax;
    // The anchor span already carries the parent's scale, so only sizeDelta is multiplied by it: a
    // full span of 400 with sizeDelta -20 at parent scale 2 gives 360, before the object's own
    // scale.
    const glm::vec2 size = (high - low + sizeDelta * parent.scale) * ownScale;
    // Leaves out the object's own scale, so scaling never moves the pivot point.
    const glm::vec2 pivotPoint = low + (high - low) * pivot + anchoredPosition * parent.scale;
    const glm::quat rotation = transform()->localRotation();
    // Without a rotation the map stays the default one, which lets Placement::contains skip the
    // inverse when no ancestor is turned either.
    const Affine2 turn = rotation == glm::quat(1, 0, 0, 0) ? Affine2{}
                                                         : Affine2::about(pivotPoint, onScreenPlane(rotation));
    return {Rect{pivotPoint - size * pivot, size}, parent.scale * ownScale, parent.toCanvas * turn};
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
