#include "camera/Pivot.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/camera.h"

namespace hp {

HP_COMPONENT(Pivot);

void Pivot::awake() {
    cam = findCamera();
    pivot = cam ? cam->parent() : nullptr;
}

// A bare pivot stays where the designer put it.
void Pivot::Follow(float) {}

// Inactive objects count too: while a rig comes alive, its root wakes before
// its children are marked active.
Transform* Pivot::findCamera() const {
    if (const Camera* camera = gameObject()->getComponentInChildren<Camera>(true)) return camera->transform();
    Debug::log("Pivot " + gameObject()->path() + ": no camera below the rig");
    return nullptr;
}

}  // namespace hp
