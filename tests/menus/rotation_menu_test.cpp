/*
 * Puts a RotationMenu on an object away from the origin, feeds it touch or mouse input for one
 * frame, and reads the resulting yaw.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "menus/RotationMenu.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/transform.h"

namespace hp {
namespace {

struct Model {
    Engine engine;
    GameObject* object = nullptr;

    Model() {
        object = engine.create("Model");
        object->transform().setPosition({2, 1, 5});
        object->addComponent<RotationMenu>();
    }
    float yawRadians() { return glm::eulerAngles(object->transform().rotation()).y; }
};

TEST(RotationMenu, AFingerHundredPixelsRightTurnsTheModelHalfARadianAboutItself) {
    Model m;
    m.engine.input().setTouches({Touch{0, {300, 300}, {100, 0}, TouchPhase::moved}});
    m.engine.frame(1.0f / 60);
    // The finger's delta is scaled by -0.005 radians a pixel, so 100 * -0.005 = -0.5. The sign
    // turns the model against the drag's x direction.
    EXPECT_NEAR(m.yawRadians(), -0.5f, 1e-4);
    EXPECT_NEAR(glm::distance(m.object->transform().position(), glm::vec3(2, 1, 5)), 0, 1e-5);
}

TEST(RotationMenu, StaysStillWithoutTouchOrMouseAndBarelyTurnsForTheMouse) {
    Model m;
    m.engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(m.yawRadians(), 0);
    m.engine.input().setAxis("Mouse X", 100);
    m.engine.frame(1.0f / 60);
    // The mouse axis is shrunk by 0.0005 first, giving -0.00025 radians.
    EXPECT_NEAR(m.yawRadians(), 100 * 0.0005f * -0.005f, 1e-6);
}

}  // namespace
}  // namespace hp
