#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/shape_dimensions.h"
#include "platform/reflect.h"

class btCollisionShape;

namespace hp {

class ColliderProxy;
class Rigidbody;

// A solid or trigger volume of a scene object. It takes part in physics
// while enabled on an active object; a collider below a rigid body's object
// moves with that body as part of its shape. Field and transform changes
// reach the physics at the next fixed step (or Physics::syncTransforms).
class Collider : public Component {
public:
    glm::vec3 center{0.0f};  // in the object's local space
    bool isTrigger = false;
    PhysicMaterial material;

    void onEnable() override;
    void onDisable() override;

    // The rigid body this collider belongs to while it takes part in physics.
    Rigidbody* attachedRigidbody() const;

    // For the physics world: the shape at the object's current scale.
    virtual ShapeDimensions dimensions(glm::vec3 lossyScale) const = 0;
    virtual std::unique_ptr<btCollisionShape> makeShape(const ShapeDimensions& d) const = 0;

protected:
    template <class T>
    static void reflectCommon(Reflect<T>& r) {
        r.field("center", &Collider::center).field("isTrigger", &Collider::isTrigger).field("material", &Collider::material);
    }

private:
    friend class PhysicsWorld;
    ColliderProxy* proxy_ = nullptr;
};

}  // namespace hp
