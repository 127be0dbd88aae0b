/*
 * Holds a 2D box's full edge lengths before scaling, and supplies the scaled half extents and the
 * Box2D shape made from them.
 */
#pragma once
#include "platform/physics/collider_2d.h"

namespace hp {

class BoxCollider2D final : public Collider2D {
public:
    glm::vec2 size{1.0f};

    static void reflect(Reflect<BoxCollider2D>& r) {
        reflectCommon(r);
        r.field("size", &BoxCollider2D::size);
    }

    glm::vec2 scaledSize(glm::vec2 lossyScale) const override;
    std::unique_ptr<b2Shape> makeShape(const Shape2D& s) const override;
};

}  // namespace hp
