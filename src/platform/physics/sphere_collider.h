/*
 * Declares a collider whose only designer value of its own is a radius, listed after the fields
 * that reflectCommon adds.
 */
#pragma once
#include "platform/physics/collider.h"

namespace hp {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    static void reflect(Reflect<SphereCollider>& r) {
        reflectCommon(r);
        r.field("radius", &SphereCollider::radius);
    }

    ShapeDimensions dimensions(glm::vec3 lossyScale) const override;
    std::unique_ptr<btCollisionShape> makeShape(const ShapeDimensions& d) const override;
};

}  // namespace hp
