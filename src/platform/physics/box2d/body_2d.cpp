/*
 * Keeps a Rigidbody2D and its Box2D body in step. follow() pushes fields and code-made moves into
 * the body before a step, and writeBack() copies the resulting position to the transform
 * afterwards. synced_ holds the pose both sides last agreed on, which lets follow() tell a move
 * made by code from the body's own.
 */
#include "platform/physics/box2d/body_2d.h"

#include <algorithm>
#include <cstdint>

#include "platform/physics/rigidbody_2d.h"
#include "platform/transform.h"

namespace hp {
namespace {

b2BodyType typeOf(const Rigidbody2D& r) { return r.isKinematic ? b2_kinematicBody : b2_dynamicBody; }

}  // namespace

Body2D::Body2D(Rigidbody2D& rigidbody, b2World& world)
    : rigidbody_(rigidbody), world_(world), synced_(Pose2D::of(*rigidbody.transform())) {
    b2BodyDef def;
    def.type = typeOf(rigidbody);
    def.position = toBox2d(synced_.position);
    def.angle = synced_.angle;
    def.gravityScale = rigidbody.gravityScale;
    def.fixedRotation = true;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world_.CreateBody(&def);
}

Body2D::~Body2D() { world_.DestroyBody(body_); }

void Body2D::detach(ColliderProxy2D& collider) { std::erase(colliders_, &collider); }

void Body2D::follow() {
    if (body_->GetType() != typeOf(rigidbody_)) body_->SetType(typeOf(rigidbody_));
    body_->SetGravityScale(rigidbody_.gravityScale);
    // Box2D derives mass from fixture density and forgets it when fixtures
    // change; the game's bodies weigh 1 whatever their shape.
    if (body_->GetType() == b2_dynamicBody && body_->GetMass() != 1) {
        // The centre of mass sits at the body's origin; rotation is fixed, so no inertia is
        // needed.
        const b2MassData unit{1, b2Vec2(0, 0), 0};
        body_->SetMassData(&unit);
    }
    const Pose2D now = Pose2D::of(*rigidbody_.transform());
    if (now == synced_) return;
    synced_ = now;
    body_->SetTransform(toBox2d(now.position), now.angle);
}

void Body2D::writeBack() {
    Transform& t = *rigidbody_.transform();
    const glm::vec3 p = t.position();
    const b2Vec2 moved = body_->GetPosition();
    // Box2D knows no depth, so z is kept.
    t.setPosition({moved.x, moved.y, p.z});
    // Read back from the transform, so the next follow() compares like with like.
    synced_ = Pose2D::of(t);
}

}  // namespace hp
