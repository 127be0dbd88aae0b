/*
 * Gives a collider its Box2D fixture and rebuilds it when the shape changes. The shape is measured
 * in the frame of the body that carries it, so a body's movement alone calls for no rebuild. The
 * destructor still uses the Body2D, which must therefore outlive the proxy.
 */
#include "platform/physics/box2d/collider_proxy_2d.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/physics/box2d/body_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/transform.h"

namespace hp {
namespace {

glm::vec2 rotated(glm::vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

ColliderProxy2D::ColliderProxy2D(Collider2D& collider, Body2D* body, b2World& world)
    : collider_(collider), body_(body), world_(world) {
    if (body_) {
        body_->attach(*this);
    } else {
        ownPose_ = Pose2D::of(*collider.transform());
        // A b2BodyDef describes a static body unless its type is set.
        b2BodyDef def;
        def.position = toBox2d(ownPose_.position);
        def.angle = ownPose_.angle;
        ownBody_ = world_.CreateBody(&def);
    }
    makeFixture();
}

ColliderProxy2D::~ColliderProxy2D() {
    if (body_) {
        body_->box2d().DestroyFixture(fixture_);
        body_->detach(*this);
    } else {
        // Box2D destroys a body's fixtures along with it.
        world_.DestroyBody(ownBody_);
    }
}

Pose2D ColliderProxy2D::framePose() const {
    return body_ ? Pose2D::of(*body_->rigidbody().transform()) : ownPose_;
}

Shape2D ColliderProxy2D::currentShape() const {
    const Transform& t = *collider_.transform();
    const glm::vec3 centre = t.transformPoint({collider_.offset, 0});
    const Pose2D here = Pose2D::of(t);
    const Pose2D frame = framePose();
    const glm::vec3 scale = t.lossyScale();
    // For a frame at (2, 0) turned by 90 degrees, a centre at (2, 3) is (0, 3) away and becomes
    // (3, 0) in the frame.
    return {rotated(glm::vec2(centre) - frame.position, -frame.angle), here.angle - frame.angle,
            collider_.scaledSize({scale.x, scale.y})};
}

void ColliderProxy2D::makeFixture() {
    shape_ = currentShape();
    // CreateFixture() clones the shape, so this one may go when the method returns.
    const std::unique_ptr<b2Shape> shape = collider_.makeShape(shape_);
    b2FixtureDef def;
    def.shape = shape.get();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider_);
    fixture_ = (body_ ? body_->box2d() : *ownBody_).CreateFixture(&def);
}

void ColliderProxy2D::sync() {
    // ownPose_ must be brought up to date before the comparison below, which measures against it;
    // otherwise a plain move would look like a new shape.
    if (!body_) {
        const Pose2D now = Pose2D::of(*collider_.transform());
        if (now != ownPose_) {
            ownPose_ = now;
            ownBody_->SetTransform(toBox2d(now.position), now.angle);
        }
    }
    if (currentShape() == shape_) return;
    fixture_->GetBody()->DestroyFixture(fixture_);
    makeFixture();
}

}  // namespace hp
