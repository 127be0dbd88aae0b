/*
 * Scales the radius by the larger of the two axis scales and builds a Box2D circle from it.
 */
#include "platform/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

namespace hp {

HP_COMPONENT(CircleCollider2D);

glm::vec2 CircleCollider2D::scaledSize(glm::vec2 lossyScale) const {
    // Radius 0.5 at scale (2, -3) gives 1.5.
    return {std::abs(radius) * std::max(std::abs(lossyScale.x), std::abs(lossyScale.y)), 0};
}

std::unique_ptr<b2Shape> CircleCollider2D::makeShape(const Shape2D& s) const {
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_p.Set(s.center.x, s.center.y);
    // Keeps a zero radius or scale from producing a circle of no size.
    circle->m_radius = std::max(s.size.x, b2_linearSlop);
    return circle;
}

}  // namespace hp
