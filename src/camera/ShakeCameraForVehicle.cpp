#include "camera/ShakeCameraForVehicle.h"

#include "camera/ShakeCamera.h"
#include "platform/transform.h"

namespace hp {

HP_COMPONENT(ShakeCameraForVehicle);

void ShakeCameraForVehicle::reflect(Reflect<ShakeCameraForVehicle>& r) {
    r.field("positionShakeSpeed", &ShakeCameraForVehicle::positionShakeSpeed)
        .field("positionShakeRange", &ShakeCameraForVehicle::positionShakeRange);
}

// The base is the object's own rotation: a camera placed away from its
// parent's origin must not tilt by its offset.
void ShakeCameraForVehicle::start() { position = transform()->localEulerAngles(); }

void ShakeCameraForVehicle::update() {
    if (positionShakeSpeed > 0)
        transform()->setLocalEulerAngles(ShakeCamera::shaken(position, positionShakeSpeed, positionShakeRange));
}

}  // namespace hp
