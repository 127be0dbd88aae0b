#pragma once
#include "platform/reflect.h"

namespace hp {

// Surface friction of a collider. Touching colliders use the average of
// their coefficients; the solver has one coefficient per contact, so the
// dynamic one decides both sliding and sticking.
struct PhysicMaterial {
    float staticFriction = 0.6f;
    float dynamicFriction = 0.6f;

    bool operator==(const PhysicMaterial&) const = default;

    static void reflect(Record<PhysicMaterial>& r) {
        r.field("staticFriction", &PhysicMaterial::staticFriction)
            .field("dynamicFriction", &PhysicMaterial::dynamicFriction);
    }
};

}  // namespace hp
