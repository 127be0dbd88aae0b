/*
 * Declares a 2D collider whose only field of its own is a radius, held before the object's scale
 * is applied.
 */
#pragma once
#include "platform/physics/collider_2d.h"

namespace hp {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    static void reflect(Reflect<CircleCollider2D>& r) {
        reflectCommon(r);
        r.field("radius", &CircleCollider2D::radius);
    }

    glm::vec2 scaledSize(glm::vec2 lossyScale) const override;
    std::unique_ptr<b2Shape> makeShape(const Shape2D& s) const override;
};

}  // namespace hp
