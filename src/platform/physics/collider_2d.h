#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "platform/component.h"
#include "platform/physics/shape_2d.h"
#include "platform/reflect.h"

class b2Shape;

namespace hp {

class ColliderProxy2D;
class Rigidbody2D;

// A solid 2D shape in the object's x-y plane. Like the 3D colliders it joins
// the nearest Rigidbody2D above it, and field and transform changes reach
// the physics at the next fixed step.
class Collider2D : public Component {
public:
    glm::vec2 offset{0.0f};

    void onEnable() override;
    void onDisable() override;

    Rigidbody2D* attachedRigidbody() const;

    // For the 2D world: the size at the object's scale, and Box2D's shape.
    virtual glm::vec2 scaledSize(glm::vec2 lossyScale) const = 0;
    virtual std::unique_ptr<b2Shape> makeShape(const Shape2D& s) const = 0;

protected:
    template <class T>
    static void reflectCommon(Reflect<T>& r) {
        r.field("offset", &Collider2D::offset);
    }

private:
    friend class PhysicsWorld2D;
    ColliderProxy2D* proxy_ = nullptr;
};

}  // namespace hp
