#pragma once
#include <span>

#include <glm/vec3.hpp>

#include "platform/animation/ik_pose.h"
#include "platform/transform.h"

namespace hp {

// The widest angle, in degrees, that the look direction may turn away from
// the body's forward axis: clamp 0 leaves it free, 1 keeps it within 90.
float lookAtLimit(float clampWeight);

// Turns the chain (from the lowest spine bone up to the head) so that the
// head's forward axis looks toward the goal. The body's share is spread over
// every bone but the last two (neck and head), the head's share over those
// two; eyes have no bones of their own, so eyesWeight moves nothing. The
// direction is first held within lookAtLimit of `body`'s forward axis.
void solveLookAt(const LookAtState& goal, const Transform& body, std::span<Transform* const> chain);

// Two-bone IK: turns `upper` and `middle` so that `end` reaches the goal
// position (straight toward it when it lies out of reach), bending the middle
// joint toward `bendHint`; then turns `end` toward the goal rotation. The
// weights blend from the animated pose to the goal.
void solveTwoBone(const IKGoalState& goal, Transform& upper, Transform& middle, Transform& end, glm::vec3 bendHint);

}  // namespace hp
