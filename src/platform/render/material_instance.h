#pragma once
#include <string>

#include "platform/assets.h"
#include "platform/color.h"
#include "platform/reflect.h"

namespace hp {

// A renderer's own copy of a material. Scenes give its colour and texture
// inline, and code changes them on one object without touching the others.
struct MaterialInstance {
    std::string name;
    Color color = Color::white();
    Texture mainTexture;

    bool operator==(const MaterialInstance&) const = default;

    static void reflect(Record<MaterialInstance>& r) {
        r.field("name", &MaterialInstance::name)
            .field("color", &MaterialInstance::color)
            .field("mainTexture", &MaterialInstance::mainTexture);
    }
};

}  // namespace hp
