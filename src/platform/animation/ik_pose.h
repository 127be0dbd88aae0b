/*
 * Holds what an IK pass asks for: a look-at target and four limb goals, looked up by AvatarIKGoal.
 * The weights that gate the solvers start at zero, so an untouched pose moves no bone.
 */
#pragma once
#include <array>
#include <cstddef>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace hp {

// The enumerator values index IKPose::goals, so their count must match that array's size.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

struct IKGoalState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
};

struct LookAtState {
    glm::vec3 position{0.0f};
    float weight = 0;
    float bodyWeight = 0;
    float headWeight = 1;
    float eyesWeight = 0;
    float clampWeight = 0.5f;
};

// What the last IK pass of an animator asked the renderer for.
struct IKPose {
    LookAtState lookAt;
    std::array<IKGoalState, 4> goals;

    IKGoalState& goal(AvatarIKGoal g) { return goals[static_cast<std::size_t>(g)]; }
    const IKGoalState& goal(AvatarIKGoal g) const { return goals[static_cast<std::size_t>(g)]; }
};

}  // namespace hp
