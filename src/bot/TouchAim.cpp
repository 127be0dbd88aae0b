#include "bot/TouchAim.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace hp::bot {
namespace {

// Anywhere on the screen clear of the HUD's controls: the look reads the first finger wherever it is.
constexpr glm::vec2 fingerAt{820, 360};
constexpr float largestDragPixels = 60;
constexpr float gain = 0.5f;  // of the remaining turn asked for each frame

float wrapDegrees(float a) { return std::remainder(a, 360.0f); }

}  // namespace

glm::vec2 yawPitch(glm::vec3 d) {
    return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)))};
}

TouchAim::TouchAim(BotConsole& console, float frameSeconds) : console_(console), frameSeconds_(frameSeconds) {}

// The rig's root, its first child (the pivot) and that one's first child (the camera holder).
void TouchAim::findRig() {
    const auto rigs = console_.find("component", "FreeCameraLook");
    if (rigs.empty()) throw BotError("no aim camera rig in the level");
    rig_ = rigs.front();
    const auto players = console_.find("component", "StatesManager");
    if (players.empty()) throw BotError("no player on foot in the level");
    player_ = players.front();
    const std::string pivot = rig_ + "/" + console_.children(rig_).at(0);
    holder_ = pivot + "/" + console_.children(pivot).at(0);
    const float turnSpeed = console_.get("FreeCameraLook", "turnSpeed", rig_).get<float>();
    const float sensitivity = console_.get("FreeCameraLook", "sensitvity", rig_).get<float>();
    degreesPerPixel_ = std::max(1e-3f, turnSpeed * sensitivity);
    smoothingSeconds_ = console_.get("FreeCameraLook", "turnsmoothing", rig_).get<float>();
    lastWanted_.reset();
}

glm::vec3 TouchAim::eye() {
    const std::optional<glm::vec3> at = console_.position(holder_);
    if (!at) throw BotError("the aim camera " + holder_ + " is gone");
    return *at;
}

glm::vec3 TouchAim::lookDirection() { return lookDirectionFrom(eye()); }

glm::vec3 TouchAim::lookDirectionFrom(glm::vec3 eye) {
    return glm::normalize(vec3Of(console_.get("StatesManager", "lookPosition", player_)) - eye);
}

// The turn, in degrees, that the smoothed input still holds once the finger
// stops: the integral of a critically damped decay from its value and rate.
float TouchAim::pendingTurn(float value, float velocity) const {
    if (smoothingSeconds_ <= 0) return 0;
    const float omega = 2 / smoothingSeconds_;
    return degreesPerPixel_ / frameSeconds_ * (2 * value / omega + velocity / (omega * omega));
}

float TouchAim::dragToward(glm::vec3 target) {
    const glm::vec3 from = eye();
    const glm::vec2 now = yawPitch(lookDirectionFrom(from));
    const glm::vec2 wanted = yawPitch(target - from);
    // A moving target is led by the time the smoothing lags behind the finger.
    const glm::vec2 drift = lastWanted_ ? wanted - *lastWanted_ : glm::vec2(0);
    lastWanted_ = wanted;
    const glm::vec2 error{wrapDegrees(wanted.x - now.x), wanted.y - now.y};
    const glm::vec2 lead = drift / frameSeconds_ * smoothingSeconds_;
    const std::vector<PlainValue>& smoothing =
        console_.getMany("FreeCameraLook", {"smoothX", "smoothXvelocity", "smoothY", "smoothYvelocity"}, rig_);
    const glm::vec2 pending{pendingTurn(floatOf(smoothing[0]), floatOf(smoothing[1])),
                            pendingTurn(floatOf(smoothing[2]), floatOf(smoothing[3]))};
    // A drag to the right turns the view right; a drag up (positive dy) looks up.
    glm::vec2 pixels = gain * (error + lead - pending) / degreesPerPixel_;
    pixels = glm::clamp(pixels, glm::vec2(-largestDragPixels), glm::vec2(largestDragPixels));
    touch(pixels, fingerDown_ ? TouchPhase::moved : TouchPhase::began);
    fingerDown_ = true;
    return glm::length(error);
}

void TouchAim::lift() {
    if (!fingerDown_) return;
    touch({0, 0}, TouchPhase::ended);
    console_.frames(1);
    console_.touch({});
    fingerDown_ = false;
    lastWanted_.reset();
}

void TouchAim::touch(glm::vec2 delta, TouchPhase phase) {
    console_.touch({Touch{0, fingerAt, delta, phase}});
}

}  // namespace hp::bot
