/*
 * Supplies the first material by reference, valid until the list reallocates.
 */
#include "platform/render/renderer.h"

namespace hp {

HP_COMPONENT(Renderer);

MaterialInstance& Renderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

}  // namespace hp
