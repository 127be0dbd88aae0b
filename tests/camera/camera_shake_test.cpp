/*
 * Checks two shake components over two seconds of 60 Hz frames: one moves its object's local
 * position, the other its local Euler angles. Both must stay between the starting value and that
 * value plus the range on each axis. Each test sets speed and range before the first frame and
 * checks the bound after every one.
 */
#include <gtest/gtest.h>

#include "camera/ShakeCamera.h"
#include "camera/ShakeCameraForVehicle.h"
#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/transform.h"

namespace hp {
namespace {

constexpr float frameTime = 1.0f / 60;

// The noise is in [0, 1], so every value lies between the base and base + range.
void expectWithin(glm::vec3 value, glm::vec3 base, glm::vec3 range) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(value[axis], base[axis] - 1e-4f) << axis;
        EXPECT_LE(value[axis], base[axis] + range[axis] + 1e-4f) << axis;
    }
}

TEST(ShakeCamera, JittersAroundItsFirstPositionAndStaysPutWhenOff) {
    Engine engine;
    GameObject* holder = engine.create("CameraHolder");
    holder->transform().setLocalPosition({1, 2, 3});
    auto* shake = holder->addComponent<ShakeCamera>();
    shake->positionShakeSpeed = 0.5f;
    shake->positionShakeRange = {0.2f, 0.1f, 0.3f};
    glm::vec3 first{0};
    for (int i = 0; i < 120; ++i) {
        engine.frame(frameTime);
        // Taken after the first frame, so it already holds one shake offset; the later comparison
        // then measures movement between frames, not the single step away from {1, 2, 3}.
        if (i == 0) first = holder->transform().localPosition();
        expectWithin(holder->transform().localPosition(), {1, 2, 3}, shake->positionShakeRange);
    }
    EXPECT_GT(glm::length(holder->transform().localPosition() - first), 1e-3f);

    shake->positionShakeSpeed = 0;
    const glm::vec3 last = holder->transform().localPosition();
    engine.frame(frameTime);
    // Exact equality: at zero speed the last offset stays, without a return to {1, 2, 3}.
    EXPECT_EQ(holder->transform().localPosition(), last);
}

// The vehicle shake turns about the object's own first rotation, whatever
// its offset from the parent.
TEST(ShakeCameraForVehicle, JittersTheRotationAroundItsFirstRotation) {
    Engine engine;
    GameObject* holder = engine.create("CameraHolder");
    holder->transform().setLocalPosition({0, 0.6f, -4.5f});
    holder->transform().setLocalEulerAngles({10, 20, 0});
    auto* shake = holder->addComponent<ShakeCameraForVehicle>();
    shake->positionShakeSpeed = 0.5f;
    shake->positionShakeRange = {1.5f, 1.5f, 0.8f};
    for (int i = 0; i < 120; ++i) {
        engine.frame(frameTime);
        // Pitch may run from 10 to 11.5, yaw from 20 to 21.5 and roll from 0 to 0.8.
        expectWithin(holder->transform().localEulerAngles(), {10, 20, 0}, shake->positionShakeRange);
    }
    EXPECT_EQ(holder->transform().localPosition(), glm::vec3(0, 0.6f, -4.5f));
}

}  // namespace
}  // namespace hp
