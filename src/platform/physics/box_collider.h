/*
 * A box collider that stores full edge lengths and scales and halves them for Bullet: size 2 at
 * scale 3 gives 3.
 */
#pragma once
#include "platform/physics/collider.h"

namespace hp {

class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};

    static void reflect(Reflect<BoxCollider>& r) {
        reflectCommon(r);
        r.field("size", &BoxCollider::size);
    }

    ShapeDimensions dimensions(glm::vec3 lossyScale) const override;
    std::unique_ptr<btCollisionShape> makeShape(const ShapeDimensions& d) const override;
};

}  // namespace hp
