/*
 * Adds noise to a rest position saved in start(), not to the current one, so the offsets do not
 * build up over time.
 */
#include "camera/ShakeCamera.h"

#include "platform/noise.h"
#include "platform/transform.h"

namespace hp {

HP_COMPONENT(ShakeCamera);

void ShakeCamera::reflect(Reflect<ShakeCamera>& r) {
    r.field("positionShakeSpeed", &ShakeCamera::positionShakeSpeed)
        .field("positionShakeRange", &ShakeCamera::positionShakeRange);
}

glm::vec3 ShakeCamera::shaken(glm::vec3 base, float speed, glm::vec3 range) {
    return base + Noise::smooth3(speed) * range;
}

void ShakeCamera::start() { position = transform()->localPosition(); }

void ShakeCamera::update() {
    // Once the speed drops to 0 the object keeps its last offset.
    if (positionShakeSpeed > 0) transform()->setLocalPosition(shaken(position, positionShakeSpeed, positionShakeRange));
}

}  // namespace hp
