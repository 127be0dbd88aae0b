#pragma once
#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// Jitters its object's local position around where it stood at the first
// tick, at the noise speed that shots and hits raise.
class ShakeCamera : public Component {
public:
    float positionShakeSpeed = 0.1f;  // 0 or less: off
    glm::vec3 positionShakeRange{0.1f};

    void start() override;
    void update() override;

    // base + noise × range per axis at the given speed; the shake of the vehicle camera uses it too.
    static glm::vec3 shaken(glm::vec3 base, float speed, glm::vec3 range);

    static void reflect(Reflect<ShakeCamera>& r);

private:
    glm::vec3 position{0.0f};
};

}  // namespace hp
