#pragma once
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/box2d/pose_2d.h"

namespace hp {

class ColliderProxy2D;
class Rigidbody2D;

// The Box2D side of one simulated Rigidbody2D.
class Body2D {
public:
    Body2D(Rigidbody2D& rigidbody, b2World& world);
    ~Body2D();
    Body2D(const Body2D&) = delete;
    Body2D& operator=(const Body2D&) = delete;

    Rigidbody2D& rigidbody() const { return rigidbody_; }
    b2Body& box2d() const { return *body_; }
    const std::vector<ColliderProxy2D*>& colliders() const { return colliders_; }
    void attach(ColliderProxy2D& collider) { colliders_.push_back(&collider); }
    void detach(ColliderProxy2D& collider);

    // Before a step: take the fields, and the transform where code moved it.
    void follow();
    // After a step: the body moves its transform (position only; kinematic
    // bodies move by their velocity too).
    void writeBack();

private:
    Rigidbody2D& rigidbody_;
    b2World& world_;
    b2Body* body_;
    std::vector<ColliderProxy2D*> colliders_;
    Pose2D synced_;
};

}  // namespace hp
