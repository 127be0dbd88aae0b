#pragma once
#include <cstddef>

#include "platform/game_object.h"

namespace hp {

// Calls `hook` on every component of one side of a contact: the collider's
// object and, when the body lives elsewhere, the body's object. Disabled
// components hear it too, so a handler can switch one on in response;
// objects on their way out do not. Hooks may add components, so the walk
// goes by index.
template <class Hook>
void notifySide(GameObject* colliderObject, GameObject* bodyObject, const Hook& hook) {
    auto notify = [&](GameObject* o) {
        if (!o || o->isDestroying() || !o->activeInHierarchy()) return;
        const std::size_t count = o->components().size();
        for (std::size_t i = 0; i < count && i < o->components().size(); ++i) hook(*o->components()[i]);
    };
    notify(colliderObject);
    if (bodyObject != colliderObject) notify(bodyObject);
}

}  // namespace hp
