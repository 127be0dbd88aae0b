/*
 * Runs the 2D simulation on Box2D, keeping a proxy per collider and a body per enabled
 * Rigidbody2D, and moving colliders between bodies as those come and go. A step copies transforms
 * in, advances Box2D, writes the results back and appends the listener's contacts to pending_.
 * Delivery is a separate engine callback, so handlers run outside b2World::Step, during which
 * Box2D does not allow bodies or fixtures to be created or destroyed.
 */
#include "platform/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics/box2d/body_2d.h"
#include "platform/physics/box2d/collider_proxy_2d.h"
#include "platform/physics/box2d/contact_collector_2d.h"
#include "platform/physics/box2d/ray_callback_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_listener_2d.h"
#include "platform/physics/contact_delivery.h"
#include "platform/physics/nearest_body.h"
#include "platform/physics/rigidbody_2d.h"

namespace hp {
namespace {

constexpr float longestRay = 1e6f;
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;

// Components that do not also derive from CollisionListener2D fail the cast and are skipped.
void notifyListeners(GameObject* colliderObject, GameObject* bodyObject, const Collision2D& collision) {
    notifySide(colliderObject, bodyObject, [&](Component& c) {
        if (auto* listener = dynamic_cast<CollisionListener2D*>(&c)) listener->onCollisionEnter2D(collision);
    });
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D(Engine& engine)
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), contacts_(std::make_unique<ContactCollector2D>()) {
    // Box2D keeps only this raw pointer, so contacts_ must exist for as long as the world can
    // report contacts.
    world_->SetContactListener(contacts_.get());
    engine.physicsSteps.push_back([this](float dt) { step(dt); });
    engine.afterPhysicsSteps.push_back([this] { deliverContacts(); });
}

// Proxies go before the bodies they sit on, and both go while world_ and contacts_ still exist.
PhysicsWorld2D::~PhysicsWorld2D() {
    colliders_.clear();
    bodies_.clear();
}

Body2D* PhysicsWorld2D::nearestBody(GameObject* object) const {
    const Rigidbody2D* r =
        nearestSimulatedBody<Rigidbody2D>(object, [](const Rigidbody2D& b) { return b.body_ != nullptr; });
    return r ? r->body_ : nullptr;
}

void PhysicsWorld2D::addCollider(Collider2D& collider) {
    colliders_.push_back(std::make_unique<ColliderProxy2D>(collider, nearestBody(collider.gameObject()), *world_));
    collider.proxy_ = colliders_.back().get();
}

void PhysicsWorld2D::removeCollider(Collider2D& collider) {
    std::erase_if(colliders_, [&](const auto& p) { return p.get() == collider.proxy_; });
    collider.proxy_ = nullptr;
}

void PhysicsWorld2D::rehome(Collider2D& collider) {
    removeCollider(collider);
    addCollider(collider);
}

// Restores the kept velocity, then takes over colliders enabled earlier. A child is rebuilt only
// if it has a proxy on some other body, or on none, and this body is now its nearest.
void PhysicsWorld2D::addBody(Rigidbody2D& rigidbody) {
    bodies_.push_back(std::make_unique<Body2D>(rigidbody, *world_));
    Body2D* body = bodies_.back().get();
    rigidbody.body_ = body;
    body->box2d().SetLinearVelocity(toBox2d(rigidbody.restingVelocity_));
    for (Collider2D* c : rigidbody.gameObject()->getComponentsInChildren<Collider2D>())
        if (c->proxy_ && c->proxy_->body() != body && nearestBody(c->gameObject()) == body) rehome(*c);
}

// Needs a non-null body_. The velocity is saved before the body is destroyed, and body_ is cleared
// before the colliders return, so they attach to another simulated body or to none.
void PhysicsWorld2D::removeBody(Rigidbody2D& rigidbody) {
    Body2D* body = rigidbody.body_;
    rigidbody.restingVelocity_ = toGlm(body->box2d().GetLinearVelocity());
    rigidbody.body_ = nullptr;
    std::vector<Collider2D*> attached;
    for (const ColliderProxy2D* p : body->colliders()) attached.push_back(&p->collider());
    for (Collider2D* c : attached) removeCollider(*c);
    std::erase_if(bodies_, [&](const auto& b) { return b.get() == body; });
    for (Collider2D* c : attached) addCollider(*c);
}

void PhysicsWorld2D::step(float dt) {
    for (const auto& b : bodies_) b->follow();
    for (const auto& c : colliders_) c->sync();
    world_->Step(dt, velocityIterations, positionIterations);
    for (const auto& b : bodies_) b->writeBack();
    // Appends instead of replacing, so that several steps before one delivery lose no events.
    std::ranges::move(contacts_->take(), std::back_inserter(pending_));
}

void PhysicsWorld2D::deliverContacts() {
    const std::vector<ContactEvent2D> events = std::move(pending_);
    pending_.clear();
    for (const ContactEvent2D& e : events) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue;
        // Side b gets its own copy because its normals are reversed, while side a uses the event's
        // values as they are.
        Collision2D towardB{a, e.bodyA.get(), e.contacts, -e.relativeVelocity};
        for (ContactPoint2D& p : towardB.contacts) p.normal = -p.normal;
        notifyListeners(a->gameObject(), e.bodyA.get(), {b, e.bodyB.get(), e.contacts, e.relativeVelocity});
        notifyListeners(b->gameObject(), e.bodyB.get(), towardB);
    }
}

RaycastHit2D PhysicsWorld2D::raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    const float norm = std::hypot(direction.x, direction.y);
    // A zero direction, a distance that is not positive or a NaN in either gives an empty hit.
    if (!(norm > 0) || !(distance > 0)) return {};
    const float length = std::min(distance, longestRay);
    RayCallback2D callback(layerMask);
    world_->RayCast(&callback, toBox2d(origin), toBox2d(origin + direction / norm * length));
    RaycastHit2D hit = callback.nearest();
    // The callback measures distance as a fraction of the cast segment: 0.25 on a length of 8
    // becomes 2.
    hit.distance *= length;
    return hit;
}

}  // namespace hp
