/*
 * Keeps the list of cameras in the order they were added; a removal also sweeps out references
 * that have become empty.
 */
#include "platform/render/camera_registry.h"

#include <algorithm>

#include "platform/render/camera.h"

namespace hp {

void CameraRegistry::add(Camera* camera) { cameras_.emplace_back(camera); }

void CameraRegistry::remove(const Camera* camera) {
    std::erase_if(cameras_, [camera](const Ref<Camera>& c) { return !c || c.get() == camera; });
}

}  // namespace hp
