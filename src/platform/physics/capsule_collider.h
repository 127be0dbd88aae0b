#pragma once
#include "platform/physics/collider.h"

namespace hp {

// A capsule whose total height (caps included) runs along local axis
// `direction`: 0 x, 1 y, 2 z.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    static void reflect(Reflect<CapsuleCollider>& r) {
        reflectCommon(r);
        r.field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("direction", &CapsuleCollider::direction);
    }

    ShapeDimensions dimensions(glm::vec3 lossyScale) const override;
    std::unique_ptr<btCollisionShape> makeShape(const ShapeDimensions& d) const override;
};

}  // namespace hp
