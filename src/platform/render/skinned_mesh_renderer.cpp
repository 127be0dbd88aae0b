/*
 * Copies changed materials onto the parts each late update, tinted by texture; dressed_ remembers
 * the last set applied, so unchanged materials cost one comparison.
 */
#include "platform/render/skinned_mesh_renderer.h"

namespace hp {

HP_COMPONENT(SkinnedMeshRenderer);

MaterialInstance SkinnedMeshRenderer::worn(const MaterialInstance& m) const {
    MaterialInstance out = m;
    // The last matching look wins; without a match the material keeps its own colour.
    for (const TextureLook& look : textureLooks)
        if (!m.mainTexture.empty() && look.texture == m.mainTexture) out.color = look.color;
    return out;
}

void SkinnedMeshRenderer::lateUpdate() {
    if (materials == dressed_) return;
    dressed_ = materials;
    for (const SkinnedPart& part : parts) {
        Renderer* r = part.renderer.get();
        if (!r || part.material < 0 || part.material >= static_cast<int>(materials.size())) continue;
        r->material() = worn(materials[part.material]);
    }
}

}  // namespace hp
