#pragma once
#include "platform/assets.h"
#include "platform/color.h"
#include "platform/reflect.h"

namespace hp {

// The sky drawn behind everything: a named material, and the colours of the
// gradient the window draws when it has no picture of that name.
struct SkyMaterial {
    Material material;
    Color top{0.25f, 0.45f, 0.80f, 1.0f};
    Color horizon{0.75f, 0.85f, 0.95f, 1.0f};

    bool operator==(const SkyMaterial&) const = default;

    static void reflect(Record<SkyMaterial>& r) {
        r.field("material", &SkyMaterial::material)
            .field("top", &SkyMaterial::top)
            .field("horizon", &SkyMaterial::horizon);
    }
};

}  // namespace hp
