#include "platform/physics/box_collider.h"

#include <algorithm>

// Deriving from Bullet's box compiles its inline functions here, and GCC's
// optimiser takes its plane lookup for a read of uninitialised memory.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/padded_shape.h"

namespace hp {

HP_COMPONENT(BoxCollider);

ShapeDimensions BoxCollider::dimensions(glm::vec3 lossyScale) const { return {0.5f * glm::abs(size * lossyScale)}; }

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const ShapeDimensions& d) const {
    auto box = std::make_unique<PaddedShape<btBoxShape>>(toBullet(d.size));
    // Bullet's margin lies inside the box; thin boxes need a thinner one.
    const float thinnest = std::min({d.size.x, d.size.y, d.size.z});
    box->setMargin(std::min(box->getMargin(), 0.2f * thinnest));
    return box;
}

}  // namespace hp
