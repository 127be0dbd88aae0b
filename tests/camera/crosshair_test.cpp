/*
 * Checks how a crosshair's strokes open, close and spin by stepping frames and reading what
 * reaches the screen. A fixture with one upward stroke turns the spread into a single y
 * coordinate. A drag is simulated by requesting a wiggle before every frame, and frames without
 * the request let the spread close again. Internal state and the interpolation are reached by name
 * through the console. The expected numbers rest on a resting spread of 15, a wiggle spread of 50
 * and an ease time of 0.2 s.
 */
#include <gtest/gtest.h>

#include "camera/Crosshair.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace hp {
namespace {

// One stroke pointing up: its height is the spread on screen.
struct OneStrokeCrosshair {
    Engine engine;
    Crosshair* crosshair = nullptr;
    RectTransform* stroke = nullptr;

    OneStrokeCrosshair() {
        GameObject* root = engine.create("Crosshair");
        GameObject* up = engine.create("Up", root);
        stroke = up->addComponent<RectTransform>();
        crosshair = root->addComponent<Crosshair>();
        // The direction {0, 1} has length one, so y carries the spread unscaled.
        crosshair->parts = {{up->addComponent<Image>(), {0, 1}}};
    }
    float shown() const { return stroke->anchoredPosition.y; }
    void run(float seconds, float dt, bool dragging = false) {
        // Adding 0.5 before the cast rounds to the nearest count: one second at 1/60 gives 60
        // frames even if the division lands just below 60.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) {
            if (dragging) crosshair->WiggleCrosshair();
            engine.frame(dt);
        }
    }
};

struct DragCase {
    float dt;
    float shareOfGapAfterOneSecond;
};

class CrosshairDrag : public ::testing::TestWithParam<DragCase> {};

// Each frame covers 0.5 - 0.5 cos(pi dt / 0.2) of the gap to that frame's target.
TEST_P(CrosshairDrag, OpensTowardsTheWiggleSpreadAndClosesWhenTheDragStops) {
    OneStrokeCrosshair c;
    const float dt = GetParam().dt;
    c.run(1, dt);
    EXPECT_FLOAT_EQ(c.shown(), 15);

    c.run(1, dt, true);
    // The gap from 15 to 50 is 35, so the quotient is the share of it already opened.
    EXPECT_NEAR((c.shown() - 15) / 35, GetParam().shareOfGapAfterOneSecond, 0.01);
    c.run(10, dt, true);
    EXPECT_LT(c.shown(), 50);
    EXPECT_GT(c.shown(), 49.9f);

    c.run(10, dt);
    EXPECT_NEAR(c.shown(), 15, 0.01);
    EXPECT_GE(c.shown(), 15);
}

// At 1/60 s a frame covers 0.5 - 0.5 cos(pi / 12) = 0.017 of the gap, and 1 - 0.983^60 gives
// 0.643. At 1/30 s it covers 0.067, and 1 - 0.933^30 gives 0.875.
INSTANTIATE_TEST_SUITE_P(FrameRates, CrosshairDrag,
                         ::testing::Values(DragCase{1.0f / 60, 0.643f}, DragCase{1.0f / 30, 0.875f}));

TEST(Crosshair, AFrameLongerThanTheEaseTimeSnapsToTheTarget) {
    struct Case {
        const char* what;
        void (*start)(Crosshair&);
        float target;
    };
    const Case cases[] = {
        {"spread change", [](Crosshair& c) { c.ChangeCursorSpread(40); }, 40},
        {"wiggle", [](Crosshair& c) { c.WiggleCrosshair(); }, 50},
    };
    for (const Case& k : cases) {
        OneStrokeCrosshair c;
        // Half a second outlasts the ease time, so each case starts from the resting spread.
        c.run(0.5f, 1.0f / 60);
        k.start(*c.crosshair);
        // 0.25 s exceeds the ease time of 0.2 s, so the ease has to stop at its end instead of
        // running along the curve past it.
        c.engine.frame(0.25f);
        EXPECT_FLOAT_EQ(c.shown(), k.target) << k.what;
    }
}

// With spreading off, the first tick shows the resting spread but leaves
// the ease aimed at 0: the strokes close onto the centre within the ease
// time, the ease stops there, and wiggles change nothing.
TEST(Crosshair, WithoutSpreadingItClosesOntoTheCentreAndStaysThere) {
    OneStrokeCrosshair c;
    Console console(c.engine, 1.0f / 60);
    const auto get = [&](const char* field) {
        return console.handle({{"op", "get"}, {"component", "Crosshair"}, {"field", field}, {"path", "/Crosshair"}})["value"];
    };
    console.handle({{"op", "set"}, {"component", "Crosshair"}, {"field", "allowSpread"}, {"path", "/Crosshair"}, {"value", false}});
    console.handle({{"op", "frames"}, {"n", 1}});
    // One frame covers about 0.017 of the way from 15 to 0, which leaves about 14.74.
    EXPECT_GT(get("currentSpread").get<float>(), 14);
    EXPECT_LT(get("currentSpread").get<float>(), 15);
    EXPECT_EQ(get("targetSpread"), 0);

    console.handle({{"op", "frames"}, {"n", 12}});  // the ease time of 0.2 s, and the frame that ends the ease
    EXPECT_EQ(get("currentSpread"), 0);
    EXPECT_FLOAT_EQ(c.shown(), 0);
    EXPECT_EQ(get("isSpreadWorking"), false);

    console.handle({{"op", "call"}, {"component", "Crosshair"}, {"method", "WiggleCrosshair"}, {"path", "/Crosshair"}});
    console.handle({{"op", "frames"}, {"n", 30}});
    EXPECT_EQ(get("currentSpread"), 0);
    EXPECT_EQ(get("wiggle"), false);
}

TEST(Crosshair, TheEaseIsCallableByName) {
    Engine engine;
    Console console(engine, 1.0f / 60);
    const auto ease = [&](float t) {
        // No object carries the component here, so the method must be callable without an
        // instance.
        return console.handle({{"op", "call"}, {"component", "Crosshair"}, {"method", "AccelDecelInterpolation"},
                               {"args", {10, 20, t}}})["value"].get<float>();
    };
    EXPECT_FLOAT_EQ(ease(0), 10);
    EXPECT_FLOAT_EQ(ease(0.5f), 15);
    EXPECT_FLOAT_EQ(ease(1), 20);
    // A straight line would give 12.5 at a quarter of the way; a cosine ease gives about 11.46.
    EXPECT_LT(ease(0.25f), 12.5f) << "slow at the start";
}

TEST(Crosshair, SpinsAboutOneTurnInTwoSecondsAndSnapsBack) {
    OneStrokeCrosshair c;
    const glm::quat resting = eulerToQuat({0, 0, 10});
    // A resting roll other than zero tells a return to the starting rotation from a reset to
    // identity.
    c.crosshair->transform()->setRotation(resting);
    c.engine.frame(1.0f / 60);
    c.crosshair->rotateCursor(2);

    float turned = 0;
    float roll = quatToEuler(c.crosshair->transform()->rotation()).z;
    for (int frame = 0; frame < 150; ++frame) {
        c.engine.frame(1.0f / 60);
        const float now = quatToEuler(c.crosshair->transform()->rotation()).z;
        // Each frame turns by about 3 degrees. Summing the signed steps carries the count across
        // the wrap at 360, where comparing only first and last angle would give 0 for a full turn.
        turned += deltaAngle(roll, now);
        roll = now;
    }
    EXPECT_NEAR(turned, 360, 0.1);
    EXPECT_LT(angle(c.crosshair->transform()->rotation(), resting), 0.01f);
}

}  // namespace
}  // namespace hp
