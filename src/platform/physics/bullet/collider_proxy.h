#pragma once
#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/pose.h"
#include "platform/physics/shape_dimensions.h"

namespace hp {

class Collider;
class PhysicsBody;
class Transform;

// The Bullet side of one enabled collider: its shape, placed either in its
// body's compound shape or in a collision object of its own. Colliders
// without a body and triggers (which must not push anything) get their own.
class ColliderProxy {
public:
    ColliderProxy(Collider& collider, PhysicsBody* body, btDynamicsWorld& world);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    Collider& collider() const { return collider_; }
    PhysicsBody* body() const { return body_; }
    // Follows the collider's fields and its transform.
    void sync();

private:
    bool isChild() const { return body_ && !trigger_; }
    bool isScenery() const { return !body_ && !trigger_; }
    Pose currentPose() const;  // in the body's frame for a child, else in the world
    ShapeDimensions currentDimensions() const;
    // What the pose and shape were made from, to skip the work while it holds.
    struct Source {
        std::uint64_t version = 0, bodyVersion = 0;
        glm::vec3 center{0.0f}, scale{0.0f};
    };
    Source currentSource() const;
    bool unchanged() const;
    void attach();
    void detach();
    void place();

    Collider& collider_;
    PhysicsBody* body_;
    // Looked up once: every step asks after every collider.
    const Transform& transform_;
    const Transform* bodyTransform_;
    bool onBodysObject_ = false;  // a part on its body's own object
    btDynamicsWorld& world_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    ShapeDimensions dimensions_;
    Pose pose_;
    Source source_;
    bool trigger_ = false;
};

}  // namespace hp
