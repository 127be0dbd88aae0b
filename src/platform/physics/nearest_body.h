#pragma once
#include "platform/game_object.h"

namespace hp {

// The body component nearest above a collider (its own object first) that
// the physics simulates at the moment.
template <class Body, class IsSimulated>
Body* nearestSimulatedBody(GameObject* object, IsSimulated isSimulated) {
    for (GameObject* o = object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Body*>(c.get()); b && isSimulated(*b)) return b;
    return nullptr;
}

}  // namespace hp
