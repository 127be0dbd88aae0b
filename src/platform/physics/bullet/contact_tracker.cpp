/*
 * Turns a step's contact points and trigger overlaps into one event for each collider pair that
 * has just begun touching. gatherTouches() flattens both into touches_, where add() gives each
 * pair a fixed order and groupByPair() makes its touches adjacent. collect() then walks these runs
 * and looks each pair up among those kept from the previous call, so its result depends on being
 * called step after step.
 */
#include "platform/physics/bullet/contact_tracker.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/collider_lookup.h"
#include "platform/physics/bullet/physics_body.h"
#include "platform/physics/rigidbody.h"

namespace hp {
namespace {

using Touch = ContactTracker::Touch;

// The index fills the high half and the generation the low: index 2, generation 5 gives
// 0x200000005. A slot reused under another generation therefore gets a different key.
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

// The range must not be empty and must hold a single pair: the first touch supplies everything
// except the contact points.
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
    // colliderOf() gives null for a child index outside the compound; such a touch is dropped.
    if (!t.a || !t.b) return;
    // The lower handle becomes a, so a pair gets the same key whichever way round Bullet reports
    // it. The normal turns with the swap to keep pointing toward a.
    if (packed(t.b) < packed(t.a)) {
        std::swap(t.a, t.b);
        std::swap(t.objectA, t.objectB);
        t.contact.normal = -t.contact.normal;
    }
    t.key = {packed(t.a), packed(t.b)};
    touches_.push_back(t);
}

void ContactTracker::gatherTouches(const TriggerDispatcher& dispatcher) {
    touches_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            // The key stays blank until add() has settled the order. The contact is placed midway
            // between the two surfaces' points, and Bullet's normal on B already points toward A.
            add({{}, m->getBody0(), m->getBody1(), colliderOf(m->getBody0(), point.m_index0),
                 colliderOf(m->getBody1(), point.m_index1),
                 {toGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                  toGlm(point.m_normalWorldOnB)},
                 point.getDistance()});
        }
    }
    for (const TriggerDispatcher::Overlap& o : dispatcher.overlaps())
        add({{}, o.a, o.b, colliderOf(o.a, o.childA), colliderOf(o.b, o.childB), {}, o.distance});
    groupByPair();
}

// Bullet reports a pair's points together, so the touches mostly come
// grouped already: then no pair key starts two runs.
bool ContactTracker::alreadyGrouped() {
    runKeys_.clear();
    // Keys A A B give the runs A, B, all different; A B A gives A, B, A, and sorting brings the
    // two A's together.
    for (std::size_t i = 0; i < touches_.size(); ++i)
        if (i == 0 || touches_[i].key != touches_[i - 1].key) runKeys_.push_back(touches_[i].key);
    std::ranges::sort(runKeys_);
    // The browser's standard library has no ranges::adjacent_find.
    return std::adjacent_find(runKeys_.begin(), runKeys_.end()) == runKeys_.end();
}

// Each pair's points together in the order Bullet reports them, pairs in
// the order Bullet first reports them: handles name slots that depend on
// what was allocated before, so they must not decide the order of events.
// A counting sort by the pair's number keeps both orders.
void ContactTracker::groupByPair() {
    if (alreadyGrouped()) return;
    // A power of two lets groupSlot() wrap with a mask, and at least twice as many slots as
    // touches means a probe always reaches an empty one: 20 touches give 64 slots.
    groupOf_.assign(std::max<std::size_t>(16, std::bit_ceil(2 * touches_.size())), {{}, -1});
    groupStart_.clear();
    groupOfTouch_.clear();
    for (const Touch& t : touches_) {
        int& group = groupSlot(t.key);
        if (group < 0) {
            group = static_cast<int>(groupStart_.size());
            groupStart_.push_back(0);
        }
        groupOfTouch_.push_back(group);
        ++groupStart_[static_cast<std::size_t>(group)];
    }
    int start = 0;
    // Turns counts into starting places: 2, 1, 3 become 0, 2, 3.
    for (int& s : groupStart_) start += std::exchange(s, start);
    grouped_.resize(touches_.size());
    // Each start moves on past the touch just placed, so a pair's touches keep their order.
    for (std::size_t i = 0; i < touches_.size(); ++i)
        grouped_[static_cast<std::size_t>(groupStart_[static_cast<std::size_t>(groupOfTouch_[i])]++)] = touches_[i];
    std::swap(touches_, grouped_);
}

// Finds the key's slot by linear probing. A new key comes back with a negative group, which the
// caller must set before the next lookup, because a negative group marks the slot as empty.
int& ContactTracker::groupSlot(const Key& key) {
    const std::size_t mask = groupOf_.size() - 1;
    for (std::size_t i = (key.a * 0x9E3779B97F4A7C15ull ^ key.b) & mask;; i = (i + 1) & mask) {
        Slot& slot = groupOf_[i];
        if (slot.group < 0) slot.key = key;
        if (slot.key == key) return slot.group;
    }
}

void ContactTracker::collect(const TriggerDispatcher& dispatcher, std::vector<ContactEvent>& began) {
    gatherTouches(dispatcher);
    stillTouching_.clear();
    for (auto first = touches_.begin(); first != touches_.end();) {
        const auto last = std::find_if(first, touches_.end(), [&](const Touch& t) { return t.key != first->key; });
        const bool wasTouching = std::ranges::binary_search(touching_, first->key);
        // At distance 0.01 a known pair goes on touching, but a new one does not begin. It is not
        // remembered either, so it can still begin in a later step.
        const bool meets = std::any_of(first, last, [](const Touch& t) { return t.distance <= 0; });
        if (wasTouching || meets) {
            stillTouching_.push_back(first->key);
            if (!wasTouching) began.push_back(eventFor(first, last));
        }
        first = last;
    }
    // The runs come in reported order, while the next call's binary search needs sorted keys.
    std::ranges::sort(stillTouching_);
    std::swap(touching_, stillTouching_);
}

}  // namespace hp
