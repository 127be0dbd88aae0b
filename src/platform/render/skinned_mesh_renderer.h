#pragma once
#include "platform/render/renderer.h"

namespace hp {

// The renderer of an animated character, usually with several materials. It
// carries the same data as a Renderer, so a lookup for a Renderer finds it too.
class SkinnedMeshRenderer : public Renderer {
public:
    static void reflect(Reflect<SkinnedMeshRenderer>& r) { reflectFields(r); }
};

}  // namespace hp
