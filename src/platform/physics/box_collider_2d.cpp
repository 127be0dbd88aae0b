/*
 * Turns a 2D box's size into a Box2D polygon, set in place by the shape's centre and angle.
 */
#include "platform/physics/box_collider_2d.h"

#include <algorithm>

#include <box2d/box2d.h>
#include <glm/common.hpp>

namespace hp {

HP_COMPONENT(BoxCollider2D);

// Half extents, as SetAsBox takes them; abs keeps a mirrored scale positive: size 2 at scale -3
// gives 3.
glm::vec2 BoxCollider2D::scaledSize(glm::vec2 lossyScale) const { return 0.5f * glm::abs(size * lossyScale); }

std::unique_ptr<b2Shape> BoxCollider2D::makeShape(const Shape2D& s) const {
    auto box = std::make_unique<b2PolygonShape>();
    // Box2D cannot build a box thinner than its tolerance.
    box->SetAsBox(std::max(s.size.x, b2_linearSlop), std::max(s.size.y, b2_linearSlop), b2Vec2(s.center.x, s.center.y),
                  s.angle);
    return box;
}

}  // namespace hp
