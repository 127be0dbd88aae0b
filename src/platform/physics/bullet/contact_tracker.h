#pragma once
#include <compare>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/contact_event.h"
#include "platform/physics/bullet/trigger_dispatcher.h"

namespace hp {

// Remembers which collider pairs touch, step to step, and reports the pairs
// that began. A pair begins when the shapes meet; it lasts while Bullet
// keeps contact points for it (a trigger's, while within contact distance),
// so resting contacts do not flicker.
class ContactTracker {
public:
    // Appends the pairs that began to `began`.
    void collect(const TriggerDispatcher& dispatcher, std::vector<ContactEvent>& began);

    struct Key {
        std::uint64_t a, b;  // object handles, lower first
        auto operator<=>(const Key&) const = default;
    };

    // One contact point between two colliders, lower handle first.
    struct Touch {
        Key key;
        const btCollisionObject* objectA;
        const btCollisionObject* objectB;
        Collider* a;
        Collider* b;
        ContactPoint contact;  // normal toward a
        float distance;
    };

private:
    void gatherTouches(const TriggerDispatcher& dispatcher);
    void add(Touch t);
    bool alreadyGrouped();
    void groupByPair();
    int& groupSlot(const Key& key);

    std::vector<Key> touching_;  // sorted, for lookup
    // Kept between steps so a step allocates nothing.
    std::vector<Key> stillTouching_;
    std::vector<Touch> touches_;
    std::vector<Touch> grouped_;
    std::vector<Key> runKeys_;
    // Pair -> its group, numbered as first reported: an open-addressed
    // table, so grouping allocates nothing once it has grown.
    struct Slot {
        Key key;
        int group;  // -1: empty
    };
    std::vector<Slot> groupOf_;
    std::vector<int> groupOfTouch_;
    std::vector<int> groupStart_;
};

}  // namespace hp
