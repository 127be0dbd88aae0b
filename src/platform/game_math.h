#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// The game's math on top of glm. Axes: x right, y up, z forward; positive yaw
// turns right, positive pitch tilts down. Angles are degrees throughout.
namespace hp {

// Euler angles apply roll (z), then pitch (x), then yaw (y): q = qy * qx * qz.
glm::quat eulerToQuat(glm::vec3 degrees);
// Each angle in [0, 360); at ±90° pitch the whole turn about y goes to yaw.
glm::vec3 quatToEuler(glm::quat q);
// A zero axis gives the identity.
glm::quat angleAxis(float degrees, glm::vec3 axis);

// Forward on the direction, up as close to `up` as the direction allows; when the
// two are parallel the result is the shortest turn from world forward.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
// Shortest turn taking one direction onto the other; opposite directions turn
// 180° about the axis nearest to world up.
glm::quat fromToRotation(glm::vec3 from, glm::vec3 to);
float angle(glm::quat a, glm::quat b);  // in [0, 180]
float angle(glm::vec3 a, glm::vec3 b);  // in [0, 180]; 0 if either is zero
// Turns at most maxDegrees from `from` towards `to`, never past it.
glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees);

glm::vec3 forward(glm::quat q);
glm::vec3 right(glm::quat q);
glm::vec3 up(glm::quat q);

// t is clamped to [0, 1].
float lerp(float a, float b, float t);
glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t);
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t);
glm::vec4 lerp(glm::vec4 a, glm::vec4 b, float t);
float lerpUnclamped(float a, float b, float t);
glm::vec2 lerpUnclamped(glm::vec2 a, glm::vec2 b, float t);
glm::vec3 lerpUnclamped(glm::vec3 a, glm::vec3 b, float t);
glm::vec4 lerpUnclamped(glm::vec4 a, glm::vec4 b, float t);
glm::quat slerp(glm::quat a, glm::quat b, float t);  // shortest path
glm::quat slerpUnclamped(glm::quat a, glm::quat b, float t);
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);
float lerpAngle(float a, float b, float t);  // the shortest way round

// lo wins when the bounds are crossed.
float clamp(float v, float lo, float hi);
float clamp01(float v);
// t wrapped into [0, length); 0 when length is not positive.
float repeat(float t, float length);
// Shortest signed turn from a to b, in (-180, 180].
float deltaAngle(float a, float b);
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);
// Equal within a millionth of the larger magnitude.
bool approximately(float a, float b);

// One tick of easing: v + (target - v) * min(1, rate * dt).
float easeToward(float v, float target, float rate, float dt);
glm::vec3 easeToward(glm::vec3 v, glm::vec3 target, float rate, float dt);

// Critically damped spring towards target that never overshoots it. velocity
// is carried between calls; the move is capped at maxSpeed. A dt of 0 (or
// less) changes nothing.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);
// As smoothDamp, heading for target the shortest way round.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);

}  // namespace hp
