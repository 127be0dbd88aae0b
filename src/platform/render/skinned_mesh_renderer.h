#pragma once
#include <vector>

#include "platform/color.h"
#include "platform/object.h"
#include "platform/render/renderer.h"

namespace hp {

// A shape on a bone that wears one of the skinned mesh's materials.
struct SkinnedPart {
    Ref<Renderer> renderer;
    int material = 0;

    static void reflect(Record<SkinnedPart>& r) {
        r.field("renderer", &SkinnedPart::renderer).field("material", &SkinnedPart::material);
    }
};

// The colour a part shows when its material wears this texture: shapes are
// drawn in flat colour, so each clothing texture names its tint.
struct TextureLook {
    Texture texture;
    Color color = Color::white();

    static void reflect(Record<TextureLook>& r) {
        r.field("texture", &TextureLook::texture).field("color", &TextureLook::color);
    }
};

// The renderer of an animated character, usually with several materials. It
// carries the same data as a Renderer, so a lookup for a Renderer finds it
// too. Its look is drawn by its parts, the shapes on the character's bones:
// whenever its materials change, each part takes the material it wears (give
// the mesh itself size 0 so that it adds no shape of its own).
class SkinnedMeshRenderer : public Renderer {
public:
    std::vector<SkinnedPart> parts;
    std::vector<TextureLook> textureLooks;

    void lateUpdate() override;

    static void reflect(Reflect<SkinnedMeshRenderer>& r) {
        reflectFields(r);
        r.field("parts", &SkinnedMeshRenderer::parts).field("textureLooks", &SkinnedMeshRenderer::textureLooks);
    }

private:
    MaterialInstance worn(const MaterialInstance& m) const;

    std::vector<MaterialInstance> dressed_;  // the materials the parts wear now
};

}  // namespace hp
