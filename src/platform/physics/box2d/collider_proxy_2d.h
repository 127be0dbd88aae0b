#pragma once
#include <box2d/box2d.h>

#include "platform/physics/box2d/pose_2d.h"
#include "platform/physics/shape_2d.h"

namespace hp {

class Body2D;
class Collider2D;

// The Box2D side of one enabled 2D collider: a fixture on its body, or on a
// static body of its own when it has none.
class ColliderProxy2D {
public:
    ColliderProxy2D(Collider2D& collider, Body2D* body, b2World& world);
    ~ColliderProxy2D();
    ColliderProxy2D(const ColliderProxy2D&) = delete;
    ColliderProxy2D& operator=(const ColliderProxy2D&) = delete;

    Collider2D& collider() const { return collider_; }
    Body2D* body() const { return body_; }
    // Follows the collider's fields and its transform.
    void sync();

private:
    Pose2D framePose() const;
    Shape2D currentShape() const;
    void makeFixture();

    Collider2D& collider_;
    Body2D* body_;
    b2World& world_;
    b2Body* ownBody_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    Pose2D ownPose_;
    Shape2D shape_;
};

}  // namespace hp
