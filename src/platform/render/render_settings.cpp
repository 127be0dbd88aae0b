/*
 * Registers the sky and ambient light as static fields, reachable by name without an instance.
 */
#include "platform/render/render_settings.h"

#include "platform/reflect.h"

namespace hp {

HP_STATIC_TYPE(RenderSettings);

void RenderSettings::reflect(Reflect<RenderSettings>& r) {
    r.staticField("skybox", &RenderSettings::skybox).staticField("ambientLight", &RenderSettings::ambientLight);
}

}  // namespace hp
