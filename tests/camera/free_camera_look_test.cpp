/*
 * Drives a camera rig with injected touches, mouse axes and a physics body, and checks the yaw of
 * its root and the tilt of its pivot. Input is set on the engine first, then frames turn it into
 * stored angles and from there into transform rotations, which the tests read. The same component
 * wiggles the active crosshair, follows the tagged player and logs its sensitivity. The last test
 * reaches the stored state, the singletons and the target calls by name through the console.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/CrosshairManager.h"
#include "camera/FreeCameraLook.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace hp {
namespace {

constexpr float frameTime = 1.0f / 60;

// Root, pivot, camera holder, camera; a registry with one crosshair.
struct AimRig {
    Engine engine;
    FreeCameraLook* look = nullptr;
    Transform* pivot = nullptr;
    Crosshair* crosshair = nullptr;

    AimRig() {
        GameObject* registry = engine.create("Crosshairs");
        auto* manager = registry->addComponent<CrosshairManager>();
        crosshair = engine.create("Crosshair", registry)->addComponent<Crosshair>();
        manager->crosshairs = {crosshair};

        GameObject* root = engine.create("AimCameraRig");
        GameObject* pivotObject = engine.create("Pivot", root);
        GameObject* holder = engine.create("CameraHolder", pivotObject);
        engine.create("Camera", holder)->addComponent<Camera>();
        pivot = &pivotObject->transform();
        // Added last, when pivot, holder and camera already hang below the root: the component
        // finds them through this hierarchy as it is added, before any frame runs.
        look = root->addComponent<FreeCameraLook>();
        look->sensitvity = 0.5f;
        // With both at 170 the tilt stops at -45 and at 75 degrees, as the limit test below
        // expects.
        look->limitXMin = look->limitXMax = 170;
    }
    // The touches stay set until replaced, so one call applies the same deltas in each following
    // frame. Positions never change; only the deltas can turn the rig.
    void drag(std::vector<glm::vec2> deltas) {
        std::vector<Touch> touches;
        for (std::size_t i = 0; i < deltas.size(); ++i)
            touches.push_back(Touch{static_cast<int>(i), {600, 300}, deltas[i], TouchPhase::moved});
        engine.input().setTouches(std::move(touches));
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(frameTime);
    }
    // The difference from 0 folds the Euler angle into a signed range, so a turn to the left reads
    // as -30 and not as 330.
    float yaw() const { return deltaAngle(0, quatToEuler(look->transform()->rotation()).y); }
    // Read locally to the pivot, so the root's yaw does not mix in.
    float tilt() const { return deltaAngle(0, quatToEuler(pivot->localRotation()).x); }
};

TEST(FreeCameraLook, FindsThePivotAsTheCamerasGrandparent) {
    AimRig rig;
    EXPECT_EQ(rig.look->pivot.get(), rig.pivot);
    EXPECT_EQ(rig.look->cam->parent()->parent(), rig.pivot);
    EXPECT_EQ(FreeCameraLook::GetInstance(), rig.look);
}

struct TurnCase {
    const char* what;
    std::vector<glm::vec2> touches;
    glm::vec2 mouse;
    float yaw, tilt;
};

// Unsmoothed, ten frames: a touch turns by pixels × 1.5 × 0.5; the mouse
// axes are scaled by the sensitivity once more before the turn.
TEST(FreeCameraLook, TurnsByTheFirstTouchOrElseTheMouseAxes) {
    // The first case turns 10 × 1.5 × 0.5 = 7.5 degrees a frame, 75 in ten. In the second, y of 5
    // gives 3.75 a frame, and the tilt runs against it to -37.5. The mouse's 4 becomes 4 × 0.5 ×
    // 1.5 × 0.5 = 1.5 a frame, 15 in all.
    const TurnCase cases[] = {
        {"first of two touches", {{10, 0}, {-40, 25}}, {0, 0}, 75, 0},
        {"one touch", {{-4, 5}}, {0, 0}, -30, -37.5f},
        {"mouse", {}, {4, -2}, 15, 7.5f},
    };
    for (const TurnCase& k : cases) {
        AimRig rig;
        // Without smoothing each frame applies the full input, so ten frames add up to a plain
        // multiple.
        rig.look->turnsmoothing = 0;
        rig.drag(k.touches);
        rig.engine.input().setAxis("Mouse X", k.mouse.x);
        rig.engine.input().setAxis("Mouse Y", k.mouse.y);
        rig.run(10);
        EXPECT_NEAR(rig.yaw(), k.yaw, 1e-3) << k.what;
        EXPECT_NEAR(rig.tilt(), k.tilt, 1e-3) << k.what;
    }
}

TEST(FreeCameraLook, ZeroSensitivityNeverTurnsButTheCrosshairStillWiggles) {
    AimRig rig;
    rig.look->sensitvity = 0;
    rig.drag({{30, -12}});
    rig.run(60);
    EXPECT_EQ(rig.yaw(), 0);
    EXPECT_EQ(rig.tilt(), 0);
    // The bound is 32.5, half of the way from 15 to 50; a full second of wiggling at this frame
    // rate opens about 0.64 of it.
    EXPECT_GT(rig.crosshair->currentSpread, 15 + 0.5f * 35);
}

// The stored tilt is clamped every frame, so a reversed drag turns back as
// soon as the smoothed input changes sign.
TEST(FreeCameraLook, TiltStopsAtItsLimitsWithoutBuildingUpExcess) {
    struct Case {
        float fingerY, limit;
    };
    for (const Case k : {Case{20, -45}, Case{-20, 75}}) {
        AimRig rig;
        rig.drag({{0, k.fingerY}});
        // Twenty pixels are worth 15 degrees a frame once the smoothing settles, so 240 frames
        // push far beyond either limit.
        rig.run(240);
        EXPECT_NEAR(rig.tilt(), k.limit, 1e-3) << k.limit;
        rig.drag({{0, -k.fingerY}});
        // Eight frames are enough only because no surplus was stored; thousands of degrees beyond
        // the limit would take hundreds of frames to undo.
        rig.run(8);
        EXPECT_GT(std::abs(rig.tilt() - k.limit), 1) << k.limit;
    }
}

// Once per change, not once per frame: the log ring keeps what matters.
TEST(FreeCameraLook, LogsTheSensitivityWhenItChanges) {
    AimRig rig;
    // The log is shared by the whole process, so only lines after this number belong to the test.
    const std::uint64_t before = processLog().lastNumber();
    rig.run(30);
    rig.look->sensitvity = 0.8f;
    rig.run(30);
    std::vector<std::string> lines;
    for (const Log::Line& line : processLog().since(before)) lines.push_back(line.text);
    // The first value counts as a change too, hence two lines for sixty frames.
    EXPECT_EQ(lines, (std::vector<std::string>{"0.5", "0.8"}));
}

// Only a target moved by physics is followed: a tenth of the way per 0.02 s step.
TEST(FreeCameraLook, FollowsAPlayerMovedByPhysics) {
    for (bool kinematic : {false, true}) {
        AimRig rig;
        GameObject* player = rig.engine.create("Player");
        player->tag = "Player";
        player->transform().setPosition({10, 0, 0});
        auto* body = player->addComponent<Rigidbody>();
        body->useGravity = false;
        body->isKinematic = kinematic;
        // One frame of 0.02 s holds one physics step: a tenth of the way from 0 to 10 puts the rig
        // at x = 1, while a kinematic body leaves it at 0.
        rig.engine.frame(0.02f);
        // The target is found in both cases; only the following depends on the body.
        EXPECT_EQ(rig.look->Target(), &player->transform());
        EXPECT_NEAR(rig.look->transform()->position().x, kinematic ? 0 : 1, 1e-4) << kinematic;
    }
}

// The look state, the singletons and the follow calls, all by name.
TEST(FreeCameraLook, ItsStateStaticsAndFollowCallsAreReachableFromTheConsole) {
    AimRig rig;
    Console console(rig.engine, frameTime);
    const auto run = [&](Json command) { return console.handle(command); };
    const auto look = [&](const char* field) {
        return run({{"op", "get"}, {"component", "FreeCameraLook"}, {"field", field}})["value"];
    };
    const auto call = [&](const char* type, const char* method, Json args = Json::array()) {
        return run({{"op", "call"}, {"component", type}, {"method", method}, {"args", args}});
    };
    run({{"op", "touch"}, {"touches", {{{"id", 0}, {"dx", 8}, {"dy", -4}, {"phase", "moved"}}}}});
    run({{"op", "frames"}, {"n", 5}});
    EXPECT_NEAR(look("lookAngle").get<float>(), rig.yaw(), 1e-3);
    EXPECT_NEAR(look("tiltAngle").get<float>(), rig.tilt(), 1e-3);
    // After five frames the smoothed input is still catching up, so its velocities are not zero
    // and carry the signs of dx = 8 and dy = -4.
    EXPECT_GT(look("smoothX").get<float>(), 0);
    EXPECT_GT(look("smoothXvelocity").get<float>(), 0);
    EXPECT_LT(look("smoothYvelocity").get<float>(), 0);
    EXPECT_EQ(look("crosshairManager"), "/Crosshairs");

    // With the touches lifted and the smoothing off nothing adds to the look angle, so the value
    // written next comes out unchanged as the yaw.
    run({{"op", "touch"}, {"touches", Json::array()}});
    run({{"op", "set"}, {"component", "FreeCameraLook"}, {"field", "turnsmoothing"}, {"value", 0}});
    run({{"op", "set"}, {"component", "FreeCameraLook"}, {"field", "lookAngle"}, {"value", 30}});
    run({{"op", "frames"}, {"n", 1}});
    EXPECT_NEAR(rig.yaw(), 30, 1e-3);

    EXPECT_EQ(look("LookDistance"), 100);
    // The distance can be read by name, but a write to it is refused.
    EXPECT_EQ(run({{"op", "set"}, {"component", "FreeCameraLook"}, {"field", "LookDistance"}, {"value", 5}})["ok"], false);
    EXPECT_EQ(look("instance"), "/AimCameraRig");
    EXPECT_EQ(call("FreeCameraLook", "GetInstance")["value"], "/AimCameraRig");
    EXPECT_EQ(run({{"op", "get"}, {"component", "CrosshairManager"}, {"field", "instace"}})["value"], "/Crosshairs");
    EXPECT_EQ(call("CrosshairManager", "GetInstance")["value"], "/Crosshairs");

    rig.engine.create("Player")->tag = "Player";
    rig.engine.create("Decoy");
    // The search for the player acts only when there is no target: it keeps the decoy, and finds
    // the tagged player once the target is set to null.
    call("FreeCameraLook", "SetTarget", {"/Decoy"});
    EXPECT_EQ(call("FreeCameraLook", "Target")["value"], "/Decoy");
    call("FreeCameraLook", "FindTargetPlayer");
    EXPECT_EQ(look("target"), "/Decoy") << "a present target is kept";
    call("FreeCameraLook", "SetTarget", {nullptr});
    call("FreeCameraLook", "FindTargetPlayer");
    EXPECT_EQ(look("target"), "/Player");
}

}  // namespace
}  // namespace hp
