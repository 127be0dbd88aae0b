/*
 * Keeps one collider's Bullet shape in step with its component. attach() builds the shape and puts
 * it into the body's compound or an object of its own, recording what it was made from. sync()
 * compares the collider with that record, then does nothing, moves the shape or rebuilds it.
 * detach() finds the shape by the recorded trigger flag, so it must run before that flag changes.
 */
#include "platform/physics/bullet/collider_proxy.h"

#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/physics_body.h"
#include "platform/physics/bullet/wake_bodies.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"

namespace hp {

ColliderProxy::ColliderProxy(Collider& collider, PhysicsBody* body, btDynamicsWorld& world)
    : collider_(collider),
      body_(body),
      transform_(*collider.transform()),
      bodyTransform_(body ? body->rigidbody().transform() : nullptr),
      world_(world) {
    if (body_) body_->attach(*this);
    attach();
}

// Undoes the constructor in reverse: the shape leaves the compound before the body lets go of the
// proxy.
ColliderProxy::~ColliderProxy() {
    detach();
    if (body_) body_->detach(*this);
}

Pose ColliderProxy::currentPose() const {
    const Transform& t = *collider_.transform();
    if (isChild()) return Pose::inFrameOf(*body_->rigidbody().transform(), t, collider_.center);
    return Pose::of(t, collider_.center);
}

ShapeDimensions ColliderProxy::currentDimensions() const {
    return collider_.dimensions(collider_.transform()->lossyScale());
}

// A child's pose is seen from its body, which may move on its own.
ColliderProxy::Source ColliderProxy::currentSource() const {
    const Transform& t = *collider_.transform();
    const std::uint64_t bodyVersion = isChild() ? body_->rigidbody().transform()->worldVersion() : 0;
    return {t.worldVersion(), bodyVersion, collider_.center, t.lossyScale()};
}

// The transform versions cover the pose and the scale; the collider's own
// fields are compared as they stand. Cheapest and likeliest to differ first.
// Only the scale matters to a part on its body's own object: a moving
// body's own collider is left alone.
bool ColliderProxy::unchanged() const {
    if (collider_.isTrigger != trigger_) return false;
    if (onBodysObject_) {
        if (transform_.lossyScale() != source_.scale) return false;
    } else {
        if (transform_.worldVersion() != source_.version) return false;
        if (isChild() && bodyTransform_->worldVersion() != source_.bodyVersion) return false;
    }
    // The recorded scale is still current here, having been compared directly or through the
    // transform's version, so it need not be worked out again.
    return collider_.center == source_.center && collider_.dimensions(source_.scale) == dimensions_;
}

void ColliderProxy::attach() {
    // Comes first because isChild() reads it, and the pose and the shape's home depend on that.
    trigger_ = collider_.isTrigger;
    onBodysObject_ = isChild() && body_->rigidbody().gameObject() == collider_.gameObject();
    dimensions_ = currentDimensions();
    pose_ = currentPose();
    source_ = currentSource();
    shape_ = collider_.makeShape(dimensions_);
    // colliderOf() reads this pointer to tell which collider was met.
    shape_->setUserPointer(&collider_);
    if (isChild()) return body_->addChild(*shape_, pose_);
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    // bodyOf() takes this pointer for a ColliderProxy on any object that is not a rigid body.
    object_->setUserPointer(this);
    object_->setWorldTransform(toBullet(pose_));
    if (trigger_) object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Scenery rests, so Bullet skips it against sleeping bodies.
    if (isScenery()) object_->setActivationState(ISLAND_SLEEPING);
    world_.addCollisionObject(object_.get());
    if (isScenery()) wakeBodiesAround(world_, *object_);
}

void ColliderProxy::detach() {
    if (isChild()) {
        body_->removeChild(*shape_);
    } else {
        // Needs object_, so it runs before the object is removed and freed.
        if (isScenery()) wakeBodiesAround(world_, *object_);
        world_.removeCollisionObject(object_.get());
        object_.reset();
    }
    // Goes last, since the compound or the collision object points at the shape until then.
    shape_.reset();
}

void ColliderProxy::sync() {
    if (unchanged()) return;
    // A changed trigger flag can move the shape between the compound and its own object, and new
    // dimensions need a new shape. Any other change is only one of place.
    if (collider_.isTrigger != trigger_ || currentDimensions() != dimensions_) {
        detach();
        return attach();
    }
    // Recorded even when place() finds the pose the same; otherwise unchanged() would fail again
    // at every sync.
    source_ = currentSource();
    place();
}

void ColliderProxy::place() {
    const Pose now = currentPose();
    if (now == pose_) return;
    pose_ = now;
    if (isChild()) return body_->moveChild(*shape_, pose_);
    // Called around the old place here and around the new one after the move.
    if (isScenery()) wakeBodiesAround(world_, *object_);
    object_->setWorldTransform(toBullet(pose_));
    // GameDynamicsWorld::updateAabbs() skips objects that are not rigid bodies, so the bounds are
    // refreshed here.
    world_.updateSingleAabb(object_.get());
    if (isScenery()) wakeBodiesAround(world_, *object_);
}

}  // namespace hp
