/*
 * Drops z and measures the angle, in radians, from the right axis: (0, 1, 0) gives pi/2.
 */
#include "platform/physics/box2d/pose_2d.h"

#include <cmath>

#include "platform/transform.h"

namespace hp {

Pose2D Pose2D::of(const Transform& t) {
    const glm::vec3 p = t.position();
    const glm::vec3 right = t.right();
    return {{p.x, p.y}, std::atan2(right.y, right.x)};
}

}  // namespace hp
