#pragma once
#include <compare>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/contact_event.h"

namespace hp {

// Remembers which collider pairs touch, step to step, and reports the pairs
// that began. A pair begins when the shapes meet; it lasts while Bullet
// keeps contact points for it, so resting contacts do not flicker.
class ContactTracker {
public:
    std::vector<ContactEvent> collect(btDispatcher& dispatcher);

    struct Key {
        std::uint64_t a, b;  // object handles, lower first
        auto operator<=>(const Key&) const = default;
    };

private:
    std::vector<Key> touching_;  // sorted
};

}  // namespace hp
