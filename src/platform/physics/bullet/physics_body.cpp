#include "platform/physics/bullet/physics_body.h"

#include <algorithm>

#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/padded_shape.h"
#include "platform/physics/bullet/wake_bodies.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"

namespace hp {
namespace {

const btVector3 earthGravity(0, -9.81f, 0);
constexpr float lightestMass = 1e-7f;
// Below this (m/s and rad/s) for two seconds, a body sleeps.
constexpr float sleepingSpeed = 0.05f;

// Bullet's estimate for a compound: the box around its children, here
// without the padding of their bounds.
btVector3 boxInertia(const btCompoundShape& compound, float mass) {
    btVector3 low, high;
    compound.getAabb(btTransform::getIdentity(), low, high);
    btVector3 size = high - low - 2 * shapePadding();
    size.setMax(btVector3(0, 0, 0));
    const btVector3 s2 = size * size;
    return btVector3(s2.y() + s2.z(), s2.x() + s2.z(), s2.x() + s2.y()) * (mass / 12);
}

btVector3 freeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return {hasAny(c, x) ? 0.0f : 1.0f, hasAny(c, y) ? 0.0f : 1.0f, hasAny(c, z) ? 0.0f : 1.0f};
}

// Pairs `self` with every proxy the broadphase finds within its bounds.
class PairFinder final : public btBroadphaseAabbCallback {
public:
    PairFinder(btBroadphaseProxy& self, btOverlappingPairCache& pairs) : self_(self), pairs_(pairs) {}
    bool process(const btBroadphaseProxy* other) override {
        btBroadphaseProxy* handle = static_cast<btCollisionObject*>(other->m_clientObject)->getBroadphaseHandle();
        if (handle != &self_) pairs_.addOverlappingPair(&self_, handle);
        return true;
    }

private:
    btBroadphaseProxy& self_;
    btOverlappingPairCache& pairs_;
};

}  // namespace

PhysicsBody::PhysicsBody(Rigidbody& rigidbody, btDynamicsWorld& world)
    : rigidbody_(rigidbody),
      world_(world),
      synced_(Pose::of(*rigidbody.transform())),
      syncedVersion_(rigidbody.transform()->worldVersion()) {
    body_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &compound_));
    body_->setUserPointer(this);
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Only a body left alone at rest sleeps; every code change to it or to
    // what holds it up wakes it (see awake() and wakeBodiesAround).
    body_->setSleepingThresholds(sleepingSpeed, sleepingSpeed);
    body_->setWorldTransform(toBullet(synced_));
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    apply(wanted());
    world_.addRigidBody(body_.get());
}

PhysicsBody::~PhysicsBody() {
    wakeBodiesAround(world_, *body_);
    world_.removeRigidBody(body_.get());
}

PhysicsBody::Settings PhysicsBody::wanted() const {
    const Rigidbody& r = rigidbody_;
    return {r.mass, r.isKinematic, r.useGravity, r.constraints, r.collisionMask};
}

btRigidBody& PhysicsBody::updated() {
    const Settings s = wanted();
    if (s == applied_) return *body_;
    // Bullet sorts bodies into static and moving, and filters their pairs,
    // when they are added.
    const bool readd = s.isKinematic != applied_.isKinematic || s.collisionMask != applied_.collisionMask;
    if (readd) world_.removeRigidBody(body_.get());
    apply(s);
    if (readd) world_.addRigidBody(body_.get());
    body_->activate();
    return *body_;
}

btRigidBody& PhysicsBody::awake() {
    updated().activate();
    return *body_;
}

void PhysicsBody::apply(const Settings& s) {
    applied_ = s;
    const int flags = body_->getCollisionFlags();
    body_->setCollisionFlags(s.isKinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                           : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Code moves kinematic bodies; Bullet derives their speed only while they are awake.
    body_->forceActivationState(s.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    applyMass();
    body_->setGravity(s.useGravity ? earthGravity : btVector3(0, 0, 0));
    applyConstraints();
}

void PhysicsBody::applyMass() {
    if (applied_.isKinematic) {
        body_->setMassProps(0, btVector3(0, 0, 0));
    } else {
        const float mass = std::max(applied_.mass, lightestMass);
        btVector3 inertia = boxInertia(compound_, mass);
        // Without solid colliders, turn like a unit cube.
        if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0)) inertia = btVector3(1, 1, 1) * (mass / 6);
        body_->setMassProps(mass, inertia);
        // The gyroscopic term turns nothing when the inertia is the same about
        // every axis, yet costs a solve per step.
        const bool even = inertia.x() == inertia.y() && inertia.y() == inertia.z();
        const int flags = body_->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        body_->setFlags(even ? flags : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    }
    body_->updateInertiaTensor();
}

void PhysicsBody::applyConstraints() {
    using C = RigidbodyConstraints;
    const C c = applied_.constraints;
    const btVector3 linear = freeAxes(c, C::freezePositionX, C::freezePositionY, C::freezePositionZ);
    const btVector3 angular = freeAxes(c, C::freezeRotationX, C::freezeRotationY, C::freezeRotationZ);
    body_->setLinearFactor(linear);
    body_->setAngularFactor(angular);
    body_->setLinearVelocity(body_->getLinearVelocity() * linear);
    body_->setAngularVelocity(body_->getAngularVelocity() * angular);
}

void PhysicsBody::detach(ColliderProxy& collider) { std::erase(colliders_, &collider); }

void PhysicsBody::addChild(btCollisionShape& shape, const Pose& local) {
    const bool wasHollow = compound_.getNumChildShapes() == 0;
    compound_.addChildShape(toBullet(local), &shape);
    chooseShape();
    applyMass();
    refreshBounds();
    if (wasHollow) findPairs();
}

void PhysicsBody::removeChild(btCollisionShape& shape) {
    forgetContacts();
    wakeBodiesAround(world_, *body_);
    compound_.removeChildShape(&shape);
    chooseShape();
    applyMass();
    refreshBounds();
}

void PhysicsBody::moveChild(btCollisionShape& shape, const Pose& local) {
    compound_.updateChildTransform(childIndex(shape), toBullet(local));
    chooseShape();
    applyMass();
    refreshBounds();
}

// A body of one shape at its origin collides as that shape: Bullet meets
// two spheres or two boxes directly, far cheaper than two compounds. The
// compound still keeps the parts, for the mass and the child indices.
void PhysicsBody::chooseShape() {
    btCollisionShape* shape = &compound_;
    if (compound_.getNumChildShapes() == 1 && compound_.getChildTransform(0) == btTransform::getIdentity())
        shape = compound_.getChildShape(0);
    if (body_->getCollisionShape() == shape) return;
    // Bullet's pair algorithms are made for the shapes they met.
    if (btBroadphaseProxy* proxy = body_->getBroadphaseHandle())
        world_.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, world_.getDispatcher());
    body_->setCollisionShape(shape);
}

// A body without solid parts is in no pair (see PairFilter), and the
// broadphase looks for new pairs only when bounds grow past what it kept:
// with its first part the body asks for what it overlaps now.
void PhysicsBody::findPairs() {
    btBroadphaseProxy* proxy = body_->getBroadphaseHandle();
    if (!proxy) return;
    PairFinder finder(*proxy, *world_.getBroadphase()->getOverlappingPairCache());
    world_.getBroadphase()->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, finder);
}

// Contact points name compound children by index, and removing a child
// renumbers the rest; the next step finds the contacts again.
void PhysicsBody::forgetContacts() {
    btDispatcher& dispatcher = *world_.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getBody0() == body_.get() || m->getBody1() == body_.get()) m->clearManifold();
    }
}

// Every change of shape or place comes through here, so it also wakes the body.
void PhysicsBody::refreshBounds() {
    body_->activate();
    if (body_->getBroadphaseHandle()) world_.updateSingleAabb(body_.get());
}

int PhysicsBody::childIndex(const btCollisionShape& shape) const {
    for (int i = 0; i < compound_.getNumChildShapes(); ++i)
        if (compound_.getChildShape(i) == &shape) return i;
    return -1;
}

void PhysicsBody::follow() {
    updated();
    const Transform& t = *rigidbody_.transform();
    const std::uint64_t version = t.worldVersion();
    if (version == syncedVersion_) return;
    syncedVersion_ = version;
    const Pose now = Pose::of(t);
    if (now == synced_) return;
    synced_ = now;
    body_->setWorldTransform(toBullet(now));
    // A kinematic body keeps its previous pose, from which Bullet derives its velocity.
    if (!applied_.isKinematic) body_->setInterpolationWorldTransform(body_->getWorldTransform());
    refreshBounds();
}

void PhysicsBody::rememberVelocity() { velocityBeforeStep_ = toGlm(body_->getLinearVelocity()); }

void PhysicsBody::writeBack() {
    if (applied_.isKinematic || asleep()) return;
    const Pose p = toPose(body_->getWorldTransform());
    Transform& t = *rigidbody_.transform();
    t.setPosition(p.position);
    t.setRotation(p.rotation);
    synced_ = Pose::of(t);
    syncedVersion_ = t.worldVersion();
}

void PhysicsBody::teleport(const Pose& pose) {
    synced_ = pose;
    syncedVersion_ = rigidbody_.transform()->worldVersion();
    body_->setWorldTransform(toBullet(pose));
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    refreshBounds();
}

}  // namespace hp
