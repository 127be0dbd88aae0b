#include "platform/render/skinned_mesh_renderer.h"

namespace hp {

HP_COMPONENT(SkinnedMeshRenderer);

}  // namespace hp
