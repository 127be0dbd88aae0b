#pragma once
#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// The vehicle camera's shake: jitters the local rotation (Euler degrees)
// around the rotation it had at the first tick.
class ShakeCameraForVehicle : public Component {
public:
    float positionShakeSpeed = 0.1f;  // 0 or less: off
    glm::vec3 positionShakeRange{0.1f};

    void start() override;
    void update() override;

    static void reflect(Reflect<ShakeCameraForVehicle>& r);

private:
    glm::vec3 position{0.0f};  // the base, in Euler degrees
};

}  // namespace hp
