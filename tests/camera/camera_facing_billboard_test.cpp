#include <gtest/gtest.h>

#include "camera/CameraFacingBillboard.h"
#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/transform.h"

namespace hp {
namespace {

// The camera is looked up 1.05 s of game time after the start; from then on
// the display faces the way the camera looks.
TEST(CameraFacingBillboard, TurnsWithTheMainCameraOnceFound) {
    Engine engine;
    GameObject* camera = engine.create("Camera");
    camera->tag = "MainCamera";
    camera->addComponent<Camera>();
    camera->transform().setRotation(eulerToQuat({20, 135, 5}));
    GameObject* display = engine.create("HealthCanvas");
    display->transform().setPosition({3, 2, 8});
    display->addComponent<CameraFacingBillboard>();

    for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
    EXPECT_LT(angle(display->transform().rotation(), glm::quat(1, 0, 0, 0)), 1e-3f);

    for (int i = 0; i < 6; ++i) engine.frame(1.0f / 60);
    EXPECT_LT(angle(display->transform().rotation(), camera->transform().rotation()), 0.05f);
    camera->transform().setRotation(eulerToQuat({-10, 300, 0}));
    engine.frame(1.0f / 60);
    EXPECT_LT(angle(display->transform().rotation(), camera->transform().rotation()), 0.05f);
    EXPECT_EQ(display->transform().position(), glm::vec3(3, 2, 8));
}

}  // namespace
}  // namespace hp
