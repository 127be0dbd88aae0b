#pragma once
#include "platform/color.h"
#include "platform/reflect.h"
#include "platform/render/sky_material.h"

namespace hp {

// The look of the whole scene: sky and ambient light. Process-wide, like the
// static values of game code, so they outlast scene loads until code changes them.
struct RenderSettings {
    static inline SkyMaterial skybox;
    static inline Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};

    static void reflect(Reflect<RenderSettings>& r);
};

}  // namespace hp
