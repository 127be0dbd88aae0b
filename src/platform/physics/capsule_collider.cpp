/*
 * Turns the collider's fields and the object's scale into a radius, total height and axis, then
 * builds the Bullet capsule for that axis.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/padded_shape.h"

namespace hp {

HP_COMPONENT(CapsuleCollider);

ShapeDimensions CapsuleCollider::dimensions(glm::vec3 lossyScale) const {
    const int axis = std::clamp(direction, 0, 2);
    const glm::vec3 s = glm::abs(lossyScale);
    // The larger crosswise scale wins, keeping the section round. Along y, radius 0.5 and height 2
    // at scale (1, 3, 2) give radius 1 and height 6, so makeShape leaves 4 between the cap
    // centres.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    return {{std::abs(radius) * across, std::abs(height) * s[axis], 0}, axis};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const ShapeDimensions& d) const {
    const float r = d.size.x;
    // A capsule shorter than its two caps is a sphere, as designers expect.
    const float between = std::max(0.0f, d.size.y - 2 * r);
    switch (d.axis) {
        case 0: return std::make_unique<PaddedShape<btCapsuleShapeX>>(r, between);
        case 2: return std::make_unique<PaddedShape<btCapsuleShapeZ>>(r, between);
        default: return std::make_unique<PaddedShape<btCapsuleShape>>(r, between);
    }
}

}  // namespace hp
