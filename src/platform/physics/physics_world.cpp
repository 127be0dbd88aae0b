/*
 * Runs the 3D simulation on Bullet and answers ray and sphere queries against it. Components
 * register through the add and remove calls, which keep one proxy per collider and attach it to
 * the nearest simulated body, if there is one. A step pushes transforms in, simulates, writes the
 * results back and gathers contacts into pending_, and a second engine callback later hands those
 * to the components. Queries turn their input into a bounded ray or a temporary sphere and convert
 * what the Bullet callbacks collected into game types.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/collider_proxy.h"
#include "platform/physics/bullet/contact_tracker.h"
#include "platform/physics/bullet/game_dynamics_world.h"
#include "platform/physics/bullet/game_ray_callback.h"
#include "platform/physics/bullet/nearest_ray_walk.h"
#include "platform/physics/bullet/physics_body.h"
#include "platform/physics/bullet/ray_probe.h"
#include "platform/physics/bullet/sphere_overlap_callback.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/contact_delivery.h"
#include "platform/physics/nearest_body.h"
#include "platform/physics/rigidbody.h"

namespace hp {
namespace {

// Rays "to infinity" stop here; float precision holds well beyond any level.
constexpr float longestRay = 1e6f;

GameObject* bodyObject(const Collider& c) {
    const Rigidbody* r = c.attachedRigidbody();
    return r ? r->gameObject() : c.gameObject();
}

struct Ray {
    btVector3 from, to;
    glm::vec3 origin, direction;
    float length;
};

// Returns false and leaves `ray` unset for a zero direction or a distance that is not positive;
// the negated comparisons reject NaN as well. Infinity is cut to longestRay so that the end point
// stays finite. Origin (0, 0, 0), direction (0, 0, 2) and distance 5 give direction (0, 0, 1),
// length 5 and end (0, 0, 5).
bool makeRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, Ray& ray) {
    const float norm = glm::length(direction);
    if (!(norm > 0) || !(maxDistance > 0)) return false;
    ray.origin = origin;
    ray.direction = direction / norm;
    ray.length = std::min(maxDistance, longestRay);
    ray.from = toBullet(origin);
    ray.to = toBullet(origin + ray.direction * ray.length);
    return true;
}

// Bullet's own ray test runs a general convex cast per shape; colliders are
// boxes, spheres and capsules, which meet a ray exactly for far less.
void cast(btCollisionWorld& world, const Ray& ray, btCollisionWorld::RayResultCallback& callback) {
    RayProbe probe(ray.from, ray.to, callback);
    world.getBroadphase()->rayTest(ray.from, ray.to, probe);
}

// The fraction refers to the shortened ray, so it is scaled by ray.length and not by the caller's
// maxDistance: 0.25 on a ray of length 8 is a distance of 2.
RaycastHit toHit(const GameRayCallback::Hit& h, const Ray& ray) {
    const float distance = h.fraction * ray.length;
    return {ray.origin + ray.direction * distance, toGlm(h.normal), distance, h.collider, bodyObject(*h.collider)};
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : world_(std::make_unique<GameDynamicsWorld>()),
      contacts_(std::make_unique<ContactTracker>()),
      nearestRays_(std::make_unique<NearestRayWalk>()) {
    // Both callbacks capture `this`, so the engine must not run them once this world is destroyed.
    engine.physicsSteps.push_back([this](float dt) { step(dt); });
    engine.afterPhysicsSteps.push_back([this] { deliverContacts(); });
}

// Components leave before the engine drops its services; what remains goes
// with the world, proxies before the bodies they sit in.
PhysicsWorld::~PhysicsWorld() {
    colliders_.clear();
    bodies_.clear();
}

btDynamicsWorld* PhysicsWorld::bulletWorld() { return world_.get(); }

// Rigidbodies without a live body are passed over, since body_ is null while one is disabled. A
// null result means the collider stands alone.
PhysicsBody* PhysicsWorld::nearestBody(GameObject* object) const {
    const Rigidbody* r = nearestSimulatedBody<Rigidbody>(object, [](const Rigidbody& b) { return b.body_ != nullptr; });
    return r ? r->body_ : nullptr;
}

// The world owns the proxy and the collider holds a plain pointer to it. The body is looked up
// once, here, so a body that arrives later has to rehome the collider.
void PhysicsWorld::addCollider(Collider& collider) {
    colliders_.push_back(std::make_unique<ColliderProxy>(collider, nearestBody(collider.gameObject()), *world_));
    collider.proxy_ = colliders_.back().get();
}

// The proxy is found by the address in proxy_, so that pointer may be cleared only after the
// erase. A collider without a proxy removes nothing.
void PhysicsWorld::removeCollider(Collider& collider) {
    std::erase_if(colliders_, [&](const auto& p) { return p.get() == collider.proxy_; });
    collider.proxy_ = nullptr;
}

void PhysicsWorld::rehome(Collider& collider) {
    removeCollider(collider);
    addCollider(collider);
}

void PhysicsWorld::addBody(Rigidbody& rigidbody) {
    bodies_.push_back(std::make_unique<PhysicsBody>(rigidbody, *world_));
    PhysicsBody* body = bodies_.back().get();
    // Must be set before the loop below, because nearestBody skips rigidbodies whose body_ is null
    // and no child would find this one. Children that have a nearer body keep it.
    rigidbody.body_ = body;
    btRigidBody& bullet = body->updated();
    // The factors scale each axis, so a velocity of (3, 4, 5) with factor (1, 0, 1) starts as (3,
    // 0, 5).
    bullet.setLinearVelocity(toBullet(rigidbody.restingVelocity_) * bullet.getLinearFactor());
    bullet.setAngularVelocity(toBullet(rigidbody.restingAngularVelocity_) * bullet.getAngularFactor());
    // Colliders enabled before their body join it now.
    for (Collider* c : rigidbody.gameObject()->getComponentsInChildren<Collider>())
        if (c->proxy_ && c->proxy_->body() != body && nearestBody(c->gameObject()) == body) rehome(*c);
}

// Needs a non-null body_. The velocities are read while the Bullet body still exists, so that
// addBody can restore them. Clearing body_ before the colliders are added back keeps nearestBody
// from choosing this body again. The colliders are listed first because removing them destroys the
// proxies that body->colliders() refers to.
void PhysicsWorld::removeBody(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.body_;
    rigidbody.restingVelocity_ = toGlm(body->bullet().getLinearVelocity());
    rigidbody.restingAngularVelocity_ = toGlm(body->bullet().getAngularVelocity());
    rigidbody.body_ = nullptr;
    std::vector<Collider*> attached;
    for (const ColliderProxy* p : body->colliders()) attached.push_back(&p->collider());
    for (Collider* c : attached) removeCollider(*c);
    std::erase_if(bodies_, [&](const auto& b) { return b.get() == body; });
    // Its colliders stay in the world, alone or on a body further up.
    for (Collider* c : attached) addCollider(*c);
}

void PhysicsWorld::syncTransforms() {
    for (const auto& b : bodies_) b->follow();
    for (const auto& c : colliders_) c->sync();
}

void PhysicsWorld::step(float dt) {
    syncTransforms();
    // Taken after the sync and before the simulation, which changes velocities as it resolves
    // contacts.
    for (const auto& b : bodies_) b->rememberVelocity();
    // With zero as the substep limit Bullet advances by dt in a single step, without dividing or
    // interpolating time itself.
    world_->stepSimulation(dt, 0);
    for (const auto& b : bodies_) b->writeBack();
    contacts_->collect(world_->triggerDispatcher(), pending_);
}

// Handlers may destroy or disable anything, so the step collects first and
// this delivers from a list of its own.
void PhysicsWorld::deliverContacts() {
    const std::vector<ContactEvent> events = std::move(pending_);
    pending_.clear();
    for (const ContactEvent& e : events) deliver(e);
}

void PhysicsWorld::deliver(const ContactEvent& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // An earlier handler may have destroyed a collider, in which case neither side hears of the
    // event.
    if (!a || !b) return;
    if (e.trigger) {
        notifySide(a->gameObject(), e.bodyA.get(), [&](Component& c) { c.onTriggerEnter(*b); });
        notifySide(b->gameObject(), e.bodyB.get(), [&](Component& c) { c.onTriggerEnter(*a); });
        return;
    }
    const Collision towardA{b, e.bodyB.get(), e.contacts, e.relativeVelocity};
    // The event is stored as side a sees it, so side b gets a copy with velocity and normals
    // reversed: (0, -3, 0) becomes (0, 3, 0).
    Collision towardB{a, e.bodyA.get(), e.contacts, -e.relativeVelocity};
    for (ContactPoint& p : towardB.contacts) p.normal = -p.normal;
    notifySide(a->gameObject(), e.bodyA.get(), [&](Component& c) { c.onCollisionEnter(towardA); });
    notifySide(b->gameObject(), e.bodyB.get(), [&](Component& c) { c.onCollisionEnter(towardB); });
}

// Writes `hit` only when it returns true.
bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    Ray ray;
    if (!makeRay(origin, direction, maxDistance, ray)) return false;
    GameRayCallback callback(layerMask, triggers, false);
    // The static_cast is unchecked and relies on the world having been built with a
    // btDbvtBroadphase.
    nearestRays_->cast(static_cast<const btDbvtBroadphase&>(*world_->getBroadphase()), ray.from, ray.to, callback);
    const GameRayCallback::Hit* nearest = callback.nearest();
    if (!nearest) return false;
    hit = toHit(*nearest, ray);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
    Ray ray;
    if (!makeRay(origin, direction, maxDistance, ray)) return {};
    GameRayCallback callback(layerMask, triggers, true);
    cast(*world_, ray, callback);
    std::vector<RaycastHit> hits;
    for (const GameRayCallback::Hit& h : callback.all()) hits.push_back(toHit(h, ray));
    // The callback gathers hits in the order the broadphase visits colliders, so nearest-first
    // depends on this sort.
    std::ranges::sort(hits, {}, &RaycastHit::distance);
    return hits;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 centre, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    // Turns away negative and NaN radii; zero goes on to the test.
    if (!(radius >= 0)) return {};
    // The probe stores only a pointer to the sphere, so the sphere has to outlive it. The probe is
    // never added to the world and exists for this one test.
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(centre)));
    SphereOverlapCallback callback(probe, layerMask, triggers);
    world_->contactTest(&probe, callback);
    return callback.colliders();
}

}  // namespace hp
