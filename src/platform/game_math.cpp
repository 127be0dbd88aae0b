/*
 * Rotations, interpolation, angle wrapping and smoothing for game code, written as free functions
 * that keep no state; a spring's velocity lives with the caller. Angles come in and go out as
 * degrees and turn into radians only around the trigonometry. The angle helpers rest on repeat,
 * which wraps a value into a range, and on deltaAngle, which makes it a signed shortest turn. The
 * clamped interpolations limit t and then share their formula with the unclamped ones. Degenerate
 * input, such as a zero direction or a zero range, is caught before the division it would spoil.
 */
#include "platform/game_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

namespace hp {

namespace {

constexpr glm::vec3 xAxis{1, 0, 0};
constexpr glm::vec3 yAxis{0, 1, 0};
constexpr glm::vec3 zAxis{0, 0, 1};

// Below this the direction counts as zero or the two as parallel.
constexpr float tinyLength = 1e-6f;
// Horizontal length of the forward axis below which yaw and roll are one turn.
constexpr float gimbalHorizontal = 1e-5f;

// Adding 0 turns a negative zero into a plain one and leaves other values as they are.
float wrapDegrees(float degrees) { return repeat(degrees, 360.0f) + 0.0f; }

// glm::angleAxis, bit for bit, without the sine and cosine of a zero angle
// (most keyed turns are about one axis): sin(±0) is ±0 and cos(±0) is 1.
glm::quat turnAbout(float radians, glm::vec3 axis) {
    if (radians == 0) return {1.0f, axis * (radians * 0.5f)};
    return glm::angleAxis(radians, axis);
}

// The right factor of a quaternion product acts first: pitch about x, then yaw about y.
glm::quat yawPitch(float yawRadians, float pitchRadians) {
    return turnAbout(yawRadians, yAxis) * turnAbout(pitchRadians, xAxis);
}

// The yaw that puts the rotated x axis where it is once roll is taken as 0.
float yawOfRight(glm::quat q) {
    // A pure yaw of 90° takes x to (0, 0, -1), and atan2(1, 0) gives the 90° back.
    const glm::vec3 r = q * xAxis;
    return std::atan2(-r.z, r.x);
}

template <typename V>
V lerpOf(V a, V b, float t) {
    return a + (b - a) * t;
}

template <typename V>
V smoothDampOf(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Written as a negated test so that a NaN time step also leaves value and velocity alone.
    if (!(deltaTime > 0.0f)) return current;
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap approximation of exp(-x), the decay of a critically damped spring; it stays between
    // 0 and 1 for every positive x.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    V change = current - target;
    // The speed cap is applied as a cap on distance: with maxSpeed 10 and smoothTime 0.5, a gap of
    // 20 is treated as one of 5. The spring then heads for `reachable`, that far from current,
    // instead of the real target.
    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    const float distance = glm::length(change);
    if (distance > maxChange) change *= maxChange / distance;
    const V reachable = current - change;

    const V pull = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * pull) * decay;
    const V next = reachable + (change + pull) * decay;
    // A positive dot product means next lies beyond the real target as seen from current. Landing
    // on the target and dropping the velocity keeps the spring from swinging back.
    if (glm::dot(target - current, next - target) > 0.0f) {
        velocity = V(0.0f);
        return target;
    }
    return next;
}

template <typename V>
V easeTowardOf(V v, V target, float rate, float dt) {
    const float factor = rate * dt;
    // A long tick lands exactly on the target: rate 10 with dt 0.2 gives a factor of 2, which
    // would otherwise overshoot by the whole distance.
    if (factor >= 1.0f) return target;
    return v + (target - v) * factor;
}

}  // namespace

glm::quat eulerToQuat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return yawPitch(r.y, r.x) * turnAbout(r.z, zAxis);
}

glm::vec3 quatToEuler(glm::quat q) {
    const glm::quat n = glm::normalize(q);
    // Roll turns about z itself, so the forward axis depends on yaw and pitch alone: (sin yaw ·
    // cos pitch, -sin pitch, cos yaw · cos pitch). Both angles can be read from it before roll is
    // known.
    const glm::vec3 f = n * zAxis;
    const float horizontal = std::sqrt(f.x * f.x + f.z * f.z);
    const float pitch = std::atan2(-f.y, horizontal);
    // Looking straight up or down leaves almost nothing of f.x and f.z to take a yaw from, so the
    // right axis supplies it.
    const float yaw = horizontal > gimbalHorizontal ? std::atan2(f.x, f.z) : yawOfRight(n);
    // Roll from what is left once yaw and pitch are undone, so the three angles
    // rebuild q even where yaw is poorly conditioned near the poles.
    const glm::vec3 rolledRight = (glm::inverse(yawPitch(yaw, pitch)) * n) * xAxis;
    const float roll = std::atan2(rolledRight.y, rolledRight.x);
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)), wrapDegrees(glm::degrees(roll))};
}

glm::quat angleAxis(float degrees, glm::vec3 axis) {
    const float length = glm::length(axis);
    if (length < tinyLength) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    const float forwardLength = glm::length(forward);
    if (forwardLength < tinyLength) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / forwardLength;
    // The order matters: up × forward is the right axis here, as y × z = x.
    const glm::vec3 side = glm::cross(up, f);
    const float sideLength = glm::length(side);
    // The cross product grows with the length of up, so the limit does too, and only the angle
    // between the two decides. A zero up also ends here, before the division by sideLength.
    if (sideLength <= tinyLength * glm::length(up)) return fromToRotation(zAxis, f);
    const glm::vec3 r = side / sideLength;
    // The matrix columns are where x, y and z end up: right, the corrected up, and forward.
    return glm::normalize(glm::quat_cast(glm::mat3(r, glm::cross(f, r), f)));
}

glm::quat fromToRotation(glm::vec3 from, glm::vec3 to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < tinyLength || toLength < tinyLength) return glm::quat(1, 0, 0, 0);
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    const float cosine = glm::dot(a, b);
    // For opposite directions the half-way quaternion below shrinks to zero and cannot be
    // normalised, so an axis is chosen by hand.
    if (cosine < -1.0f + tinyLength) {
        // World up with its part along a removed, hence at a right angle to a. If a is itself
        // vertical nothing remains, and a × z gives a horizontal axis.
        glm::vec3 axis = yAxis - glm::dot(yAxis, a) * a;
        if (glm::length(axis) < tinyLength) axis = glm::cross(a, zAxis);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    // Half-way quaternion: (1 + cos, a x b) normalised is the turn from a to b.
    const glm::vec3 c = glm::cross(a, b);
    return glm::normalize(glm::quat(1.0f + cosine, c.x, c.y, c.z));
}

float angle(glm::quat a, glm::quat b) {
    const glm::quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    const float sine = glm::length(glm::vec3(d.x, d.y, d.z));
    // q and -q are the same rotation, so the sign of w is dropped to measure the shorter way: w =
    // -0.5 with a sine of 0.866 gives 120°, not 240°.
    return glm::degrees(2.0f * std::atan2(sine, std::abs(d.w)));
}

float angle(glm::vec3 a, glm::vec3 b) {
    if (glm::length(a) < tinyLength || glm::length(b) < tinyLength) return 0.0f;
    // atan2 needs no unit vectors and stays accurate near 0° and 180°, where an arc cosine loses
    // precision.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    const float total = angle(from, to);
    // Equal rotations would make the division below 0 / 0.
    if (total <= 0.0f) return to;
    // With 90° to go and maxDegrees 30, t is a third; a step longer than the rest stops at 1.
    return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / total));
}

glm::vec3 forward(glm::quat q) { return q * zAxis; }
glm::vec3 right(glm::quat q) { return q * xAxis; }
glm::vec3 up(glm::quat q) { return q * yAxis; }

float lerp(float a, float b, float t) { return lerpOf(a, b, clamp01(t)); }
glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t) { return lerpOf(a, b, clamp01(t)); }
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) { return lerpOf(a, b, clamp01(t)); }
glm::vec4 lerp(glm::vec4 a, glm::vec4 b, float t) { return lerpOf(a, b, clamp01(t)); }
float lerpUnclamped(float a, float b, float t) { return lerpOf(a, b, t); }
glm::vec2 lerpUnclamped(glm::vec2 a, glm::vec2 b, float t) { return lerpOf(a, b, t); }
glm::vec3 lerpUnclamped(glm::vec3 a, glm::vec3 b, float t) { return lerpOf(a, b, t); }
glm::vec4 lerpUnclamped(glm::vec4 a, glm::vec4 b, float t) { return lerpOf(a, b, t); }

glm::quat slerp(glm::quat a, glm::quat b, float t) { return slerpUnclamped(a, b, clamp01(t)); }
glm::quat slerpUnclamped(glm::quat a, glm::quat b, float t) {
    // glm::slerp takes the shorter arc and expects unit quaternions, so both ends are normalised
    // first.
    return glm::normalize(glm::slerp(glm::normalize(a), glm::normalize(b), t));
}

float inverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    // Also works with a above b: from 10 to 0, the value 2.5 lies at 0.75.
    return clamp01((v - a) / (b - a));
}

// The result is not wrapped: from 350 to 10 at t = 1 it is 370.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

float repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // floor rounds down for negative t as well, so -30 in a length of 360 becomes -30 + 360 = 330.
    const float wrapped = clamp(t - std::floor(t / length) * length, 0.0f, length);
    // Rounding can land exactly on length, which is the same place as 0.
    return wrapped < length ? wrapped : 0.0f;
}

float deltaAngle(float a, float b) {
    const float d = repeat(b - a, 360.0f);
    // Turns over half a circle go the other way: from 10 to 350 the wrapped difference is 340,
    // returned as -20.
    return d > 180.0f ? d - 360.0f : d;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
    const glm::vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // The zero test matters for a negative maxDelta, which fails the first one and would divide by
    // a zero distance.
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDelta;
}

bool approximately(float a, float b) {
    const float scale = std::max(std::abs(a), std::abs(b));
    // The comparison is strict, so two zeros need the tiny floor: with the scaled tolerance alone
    // it would be 0 < 0.
    return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

float easeToward(float v, float target, float rate, float dt) { return easeTowardOf(v, target, rate, dt); }
glm::vec3 easeToward(glm::vec3 v, glm::vec3 target, float rate, float dt) {
    return easeTowardOf(v, target, rate, dt);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    return smoothDampOf(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    return smoothDampOf(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    // The target is replaced by its nearest equivalent: from 350 towards 10 the spring heads for
    // 370. The result may therefore leave [0, 360).
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

}  // namespace hp
