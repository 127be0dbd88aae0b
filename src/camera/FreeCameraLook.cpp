/*
 * Turns touch or mouse input into two stored angles, yaw on the root and tilt on the pivot, while
 * the fixed tick draws the root towards its target. Each update fades the recoil offsets, reads
 * and smooths the input, turns the rig and then opens the crosshair if the drag was large enough.
 * The angles are kept in fields and written out as whole rotations, so the rig does not depend on
 * reading its rotation back.
 */
#include "camera/FreeCameraLook.h"

#include <limits>

#include "camera/CrosshairManager.h"
#include "platform/game_math.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/number_format.h"
#include "platform/time.h"

namespace hp {

HP_COMPONENT(FreeCameraLook);

void FreeCameraLook::reflect(Reflect<FreeCameraLook>& r) {
    reflectPivot(r);
    r.field("moveSpeed", &FreeCameraLook::moveSpeed)
        .field("turnSpeed", &FreeCameraLook::turnSpeed)
        .field("turnsmoothing", &FreeCameraLook::turnsmoothing)
        .field("tiltMax", &FreeCameraLook::tiltMax)
        .field("tiltMin", &FreeCameraLook::tiltMin)
        .field("lockCursor", &FreeCameraLook::lockCursor)
        .field("limitXMax", &FreeCameraLook::limitXMax)
        .field("limitXMin", &FreeCameraLook::limitXMin)
        .field("lookAngle", &FreeCameraLook::lookAngle)
        .field("tiltAngle", &FreeCameraLook::tiltAngle)
        .staticField("LookDistance", &FreeCameraLook::LookDistance)
        .field("smoothX", &FreeCameraLook::smoothX)
        .field("smoothY", &FreeCameraLook::smoothY)
        .field("smoothXvelocity", &FreeCameraLook::smoothXvelocity)
        .field("smoothYvelocity", &FreeCameraLook::smoothYvelocity)
        .field("crosshairOffsetWiggle", &FreeCameraLook::crosshairOffsetWiggle)
        .field("crosshairManager", &FreeCameraLook::crosshairManager)
        .staticField("instance", &FreeCameraLook::instance)
        .field("sensitvity", &FreeCameraLook::sensitvity)
        .field("offsetX", &FreeCameraLook::offsetX)
        .field("offsetY", &FreeCameraLook::offsetY)
        .staticMethod("GetInstance", &FreeCameraLook::GetInstance)
        .method("WiggleCrosshairAndCamera", &FreeCameraLook::WiggleCrosshairAndCamera);
}

// The pivot is the camera's grandparent: the camera's own parent is the
// holder that the player's zoom moves.
void FreeCameraLook::awake() {
    instance = this;
    // The base hook finds the camera but sets the pivot to the camera's parent, so the pivot must
    // be replaced after it. If the camera or its holder is missing, the pivot is null and turn()
    // leaves out the tilt.
    Pivot::awake();
    Transform* holder = cam ? cam->parent() : nullptr;
    pivot = holder ? holder->parent() : nullptr;
}

void FreeCameraLook::start() {
    FollowTarget::start();
    if (lockCursor) Input::setCursorLocked(true);
    crosshairManager = CrosshairManager::instace;
}

void FreeCameraLook::Follow(float deltaTime) {
    // FollowTarget::fixedUpdate() has already checked that the target exists. With moveSpeed 5 and
    // a 0.02 s tick the root covers a tenth of the remaining gap, so it slows as it closes in.
    transform()->setPosition(lerp(transform()->position(), target->position(), deltaTime * moveSpeed));
}

void FreeCameraLook::update() {
    const float dt = Time::deltaTime();
    fadeOffsets(dt);
    logSensitivity();
    const glm::vec2 input = readInput();
    smoothInput(input, dt);
    turn();
    wiggleOnDrag(input);
}

void FreeCameraLook::fadeOffsets(float dt) {
    // Offsets shrink by one unit per second, so 0.1 is gone after a tenth of a second.
    offsetX = moveTowards(offsetX, 0, dt);
    offsetY = moveTowards(offsetY, 0, dt);
}

// Once per change rather than once per frame, so the log ring keeps the
// lines that matter.
void FreeCameraLook::logSensitivity() {
    // The optional starts empty, so the first value is logged even when it is 0.
    if (loggedSensitivity && *loggedSensitivity == sensitvity) return;
    loggedSensitivity = sensitvity;
    Debug::log(plainNumber(sensitvity));
}

// A touch gives raw pixels; the mouse axes get the sensitivity and the
// recoil offsets here as well as in the turn.
glm::vec2 FreeCameraLook::readInput() const {
    if (Input::touchCount() > 0) return Input::getTouch(0).deltaPosition;
    return {Input::getAxis("Mouse X") * sensitvity + offsetX, Input::getAxis("Mouse Y") * sensitvity + offsetY};
}

void FreeCameraLook::smoothInput(glm::vec2 input, float dt) {
    // No smoothing time means the input passes straight through.
    if (turnsmoothing <= 0) {
        smoothX = input.x;
        smoothY = input.y;
        return;
    }
    constexpr float noSpeedLimit = std::numeric_limits<float>::infinity();
    // The velocities must persist between frames for the damping to work. Because the smoothed
    // value falls off gradually, the rig turns on briefly after the finger stops.
    smoothX = smoothDamp(smoothX, input.x, smoothXvelocity, turnsmoothing, noSpeedLimit, dt);
    smoothY = smoothDamp(smoothY, input.y, smoothYvelocity, turnsmoothing, noSpeedLimit, dt);
}

void FreeCameraLook::turn() {
    // The lower limits are stored as positive sizes and negated here: tiltMin 45 and tiltMax 75
    // allow -45 to 75 degrees. A smoothed input of 10 with turnSpeed 1.5 and sensitivity 0.2 adds
    // 3 degrees. With both yaw limits at 0 the look angle stays at 0.
    lookAngle = clamp(lookAngle + smoothX * turnSpeed * sensitvity, -limitXMin, limitXMax);
    transform()->setRotation(eulerToQuat({0, lookAngle, 0}));
    tiltAngle = clamp(tiltAngle - smoothY * turnSpeed * sensitvity, -tiltMin, tiltMax);
    if (pivot) pivot->setLocalRotation(eulerToQuat({tiltAngle, 0, 0}));
}

void FreeCameraLook::wiggleOnDrag(glm::vec2 input) {
    const float limit = crosshairOffsetWiggle;
    // Passing 0 also clears any kickback still fading.
    if (input.x > limit || input.y < -limit || input.x < -limit || input.y > limit) WiggleCrosshairAndCamera(0);
}

void FreeCameraLook::WiggleCrosshairAndCamera(float kickback) {
    if (crosshairManager)
        if (Crosshair* active = crosshairManager->activeCrosshair.get()) active->WiggleCrosshair();
    // Set even when there is no crosshair to wiggle, and it replaces the earlier offset instead of
    // adding to it.
    offsetY = kickback;
}

}  // namespace hp
