#include "platform/physics/bullet/contact_tracker.h"

#include <algorithm>

#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/collider_lookup.h"
#include "platform/physics/bullet/physics_body.h"
#include "platform/physics/rigidbody.h"

namespace hp {
namespace {

using Touch = ContactTracker::Touch;

std::uint64_t packed(const Collider* c) {
    const Object::Handle h = c->handle();
    return (std::uint64_t{h.index} << 32) | h.generation;
}

GameObject* bodyObject(const btCollisionObject* object, Collider* collider) {
    const PhysicsBody* body = bodyOf(object);
    return body ? body->rigidbody().gameObject() : collider->gameObject();
}

glm::vec3 velocityBeforeStep(const btCollisionObject* object) {
    const PhysicsBody* body = bodyOf(object);
    return body ? body->velocityBeforeStep() : glm::vec3(0.0f);
}

template <class It>
ContactEvent eventFor(It first, It last) {
    ContactEvent e;
    e.a = first->a;
    e.b = first->b;
    e.bodyA = bodyObject(first->objectA, first->a);
    e.bodyB = bodyObject(first->objectB, first->b);
    e.trigger = !first->objectA->hasContactResponse() || !first->objectB->hasContactResponse();
    e.relativeVelocity = velocityBeforeStep(first->objectA) - velocityBeforeStep(first->objectB);
    // A trigger touches without contact points.
    if (!e.trigger)
        for (It t = first; t != last; ++t) e.contacts.push_back(t->contact);
    return e;
}

}  // namespace

void ContactTracker::add(Touch t) {
    if (!t.a || !t.b) return;
    if (packed(t.b) < packed(t.a)) {
        std::swap(t.a, t.b);
        std::swap(t.objectA, t.objectB);
        t.contact.normal = -t.contact.normal;
    }
    t.key = {packed(t.a), packed(t.b)};
    t.order = static_cast<int>(touches_.size());
    touches_.push_back(t);
}

void ContactTracker::gatherTouches(const TriggerDispatcher& dispatcher) {
    touches_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            add({{}, 0, 0, m->getBody0(), m->getBody1(), colliderOf(m->getBody0(), point.m_index0),
                 colliderOf(m->getBody1(), point.m_index1),
                 {toGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                  toGlm(point.m_normalWorldOnB)},
                 point.getDistance()});
        }
    }
    for (const TriggerDispatcher::Overlap& o : dispatcher.overlaps())
        add({{}, 0, 0, o.a, o.b, colliderOf(o.a, o.childA), colliderOf(o.b, o.childB), {}, o.distance});
    groupByPair();
}

// Each pair's points together, pairs in the order Bullet first reports
// them: handles name slots that depend on what was allocated before, so
// they must not decide the order of events.
void ContactTracker::groupByPair() {
    std::ranges::sort(touches_, [](const Touch& x, const Touch& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    for (auto first = touches_.begin(); first != touches_.end();) {
        const auto last = std::find_if(first, touches_.end(), [&](const Touch& t) { return t.key != first->key; });
        for (auto t = first; t != last; ++t) t->pairOrder = first->order;
        first = last;
    }
    std::ranges::sort(touches_, [](const Touch& x, const Touch& y) {
        return x.pairOrder != y.pairOrder ? x.pairOrder < y.pairOrder : x.order < y.order;
    });
}

void ContactTracker::collect(const TriggerDispatcher& dispatcher, std::vector<ContactEvent>& began) {
    gatherTouches(dispatcher);
    stillTouching_.clear();
    for (auto first = touches_.begin(); first != touches_.end();) {
        const auto last = std::find_if(first, touches_.end(), [&](const Touch& t) { return t.key != first->key; });
        const bool wasTouching = std::ranges::binary_search(touching_, first->key);
        const bool meets = std::any_of(first, last, [](const Touch& t) { return t.distance <= 0; });
        if (wasTouching || meets) {
            stillTouching_.push_back(first->key);
            if (!wasTouching) began.push_back(eventFor(first, last));
        }
        first = last;
    }
    std::ranges::sort(stillTouching_);
    std::swap(touching_, stillTouching_);
}

}  // namespace hp
