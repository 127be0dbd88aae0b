#pragma once
#include "render/billboard_batch.h"
#include "render/camera_view.h"
#include "render/shape_instances.h"

namespace hp {

class Engine;

// What the window draws of the 3D scene in one frame.
struct SceneContents {
    ShapeBatches shapes;
    BillboardBatch billboards;

    void clear() {
        shapes.clear();
        billboards.clear();
    }
};

// Walks the loaded scenes' active objects once, composing their transforms,
// and gathers their enabled renderers, line renderers and particles.
void collectScene(Engine& engine, const CameraView& view, SceneContents& out);

}  // namespace hp
