/*
 * Turns a radius and a scale into a world-space sphere size, and that size into the Bullet shape.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/padded_shape.h"

namespace hp {

HP_COMPONENT(SphereCollider);

ShapeDimensions SphereCollider::dimensions(glm::vec3 lossyScale) const {
    const glm::vec3 s = glm::abs(lossyScale);
    // The largest axis wins, signs dropped: radius 0.5 under scale (1, -3, 2) gives 1.5.
    return {{std::abs(radius) * std::max({s.x, s.y, s.z}), 0, 0}};
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const ShapeDimensions& d) const {
    return std::make_unique<PaddedShape<btSphereShape>>(d.size.x);
}

}  // namespace hp
