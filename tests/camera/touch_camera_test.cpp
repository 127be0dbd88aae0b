/*
 * Checks an orthographic camera driven by touch: one finger pans, two fingers zoom and turn. Each
 * touch() call replaces the set of fingers and runs one frame, and movement is measured against
 * earlier positions, so a gesture takes two calls, of which the first only sets the anchor. The
 * deltas passed in are zero, leaving the positions to drive the view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "camera/TouchCamera.h"
#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/transform.h"

namespace hp {
namespace {

constexpr glm::vec2 centre{640, 360};

struct OrthoView {
    Engine engine;
    Camera* camera = nullptr;
    Transform* view = nullptr;

    OrthoView() {
        // The screen size is global and the pan is scaled by its height, so the fixture sets it
        // itself.
        Screen::setSize(1280, 720);
        GameObject* object = engine.create("MapCamera");
        camera = object->addComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        object->addComponent<TouchCamera>();
        view = &object->transform();
    }
    void touch(std::vector<glm::vec2> positions) {
        std::vector<Touch> touches;
        for (std::size_t i = 0; i < positions.size(); ++i)
            touches.push_back(Touch{static_cast<int>(i), positions[i], {0, 0}, TouchPhase::moved});
        engine.input().setTouches(std::move(touches));
        engine.frame(1.0f / 60);
    }
    float roll() const { return deltaAngle(0, quatToEuler(view->localRotation()).z); }
};

glm::vec2 turned(glm::vec2 v, float degrees) {
    const float a = glm::radians(degrees);
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

struct PinchCase {
    const char* what;
    float scale, degrees;  // of the finger vector, about the screen centre
    float orthographicSize, roll;
};

// Fingers symmetric about the centre: no pan, only the turn and the zoom.
TEST(TouchCamera, TwoFingersZoomByTheirDistanceAndTurnByTheirAngle) {
    // Doubling the finger distance halves the size from 5 to 2.5. The view rolls against the
    // fingers, and past a quarter turn the roll folds back: 135 degrees give 180 - 135 = 45, with
    // a minus sign.
    const PinchCase cases[] = {
        {"apart to twice the distance", 2, 0, 2.5f, 0},
        {"turn by 30 degrees", 1, 30, 5, -30},
        {"quarter turn", 1, 90, 5, -90},
        {"turn past a quarter", 1, 135, 5, -45},
    };
    for (const PinchCase& k : cases) {
        OrthoView v;
        const glm::vec2 half(150, 40);
        v.touch({centre + half, centre - half});
        const glm::vec2 now = turned(half, k.degrees) * k.scale;
        // The third finger joins in the moving frame and must neither restart the gesture nor
        // shift the view.
        v.touch({centre + now, centre - now, {10, 10}});
        EXPECT_NEAR(v.camera->orthographicSize, k.orthographicSize, 1e-4) << k.what;
        EXPECT_NEAR(v.roll(), k.roll, 1e-3) << k.what;
        EXPECT_NEAR(glm::length(v.view->position()), 0, 1e-4) << k.what;
    }
}

// Each new or lifted finger re-anchors; only a moving finger moves the view.
TEST(TouchCamera, OneFingerPansAndChangingFingersNeverJumps) {
    OrthoView v;
    v.touch({{300, 300}});
    v.touch({{400, 300}});
    // The view is 2 × 5 = 10 units high over 720 pixels, so 100 pixels to the right move the
    // camera about 1.39 units to the left.
    const float perPixel = 5.0f / 720 * 2;
    EXPECT_NEAR(v.view->position().x, -100 * perPixel, 1e-4);

    const glm::vec3 before = v.view->position();
    v.touch({{400, 300}, {700, 500}});
    v.touch({{400, 300}});
    v.touch({});
    v.touch({{900, 100}});
    EXPECT_NEAR(glm::length(v.view->position() - before), 0, 1e-5);
}

}  // namespace
}  // namespace hp
