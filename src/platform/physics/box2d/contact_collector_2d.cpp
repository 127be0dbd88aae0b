/*
 * Records each contact Box2D reports as beginning in a ContactEvent2D and hands the batch over
 * through take(). The callback reads the velocities and the manifold at once, during the step, and
 * take() empties the list, so an event is handed out once.
 */
#include "platform/physics/box2d/contact_collector_2d.h"

#include "platform/physics/box2d/body_2d.h"
#include "platform/physics/box2d/pose_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace hp {
namespace {

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

GameObject* bodyObject(b2Fixture* f) {
    const auto* body = reinterpret_cast<const Body2D*>(f->GetBody()->GetUserData().pointer);
    return body ? body->rigidbody().gameObject() : colliderOf(f)->gameObject();
}

}  // namespace

void ContactCollector2D::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    ContactEvent2D e{colliderOf(a), colliderOf(b), bodyObject(a), bodyObject(b), {},
                     toGlm(a->GetBody()->GetLinearVelocity() - b->GetBody()->GetLinearVelocity())};
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Box2D sets only pointCount points, none for a sensor. Its normal runs from A to B, so it is
    // negated to point toward a.
    for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
        e.contacts.push_back({toGlm(manifold.points[i]), -toGlm(manifold.normal)});
    began_.push_back(std::move(e));
}

std::vector<ContactEvent2D> ContactCollector2D::take() {
    std::vector<ContactEvent2D> out = std::move(began_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    began_.clear();
    return out;
}

}  // namespace hp
