#pragma once
#include <vector>

#include "platform/engine.h"
#include "platform/object.h"

namespace hp {

class Camera;

// The cameras enabled on active objects, in the order they came on, so finding
// the main camera does not walk the scene on every tick.
class CameraRegistry : public Service {
public:
    explicit CameraRegistry(Engine&) {}

    void add(Camera* camera);
    void remove(const Camera* camera);
    const std::vector<Ref<Camera>>& cameras() const { return cameras_; }

private:
    std::vector<Ref<Camera>> cameras_;
};

}  // namespace hp
