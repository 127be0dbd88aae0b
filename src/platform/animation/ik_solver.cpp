/*
 * Turns bones toward a look-at point, or brings a two-bone limb's end to a goal, by changing
 * rotations only. Both solvers work from parent to child and read positions and axes back after a
 * turn, because turning a bone carries its children along. Geometry that gives no direction skips
 * the turn that would need it.
 */
#include "platform/animation/ik_solver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/game_math.h"

namespace hp {
namespace {

constexpr float tiny = 1e-5f;

void turnWorld(Transform& t, glm::quat by) { t.setRotation(glm::normalize(by * t.rotation())); }

// `direction` held within `limit` degrees of `axis`.
glm::vec3 clampToCone(glm::vec3 direction, glm::vec3 axis, float limit) {
    // Slerping from identity scales the turn: at 120 degrees off with a limit of 90, 90 / 120 =
    // 0.75 of it is applied.
    const float off = angle(axis, direction);
    if (off <= limit) return direction;
    return slerp(glm::quat(1, 0, 0, 0), fromToRotation(axis, direction), limit / off) * axis;
}

// Of the whole turn, the part bone i of count makes, lowest first: the
// body's share spread evenly over the body bones, then the head's share of
// what the body left over the neck and head.
float portion(std::size_t i, std::size_t count, float bodyWeight, float headWeight) {
    // With five bones, bodyWeight 0.4 and headWeight 1, three body bones get 0.133 each and the
    // last two 0.3 each, 1 in total. Chains of one or two bones have no body share; count must not
    // be zero.
    const std::size_t headBones = std::min<std::size_t>(2, count);
    const std::size_t bodyBones = count - headBones;
    const float body = bodyBones > 0 ? clamp01(bodyWeight) : 0.0f;
    if (i < bodyBones) return body / static_cast<float>(bodyBones);
    return (1 - body) * clamp01(headWeight) / static_cast<float>(headBones);
}

}  // namespace

float lookAtLimit(float clampWeight) { return 180.0f - 90.0f * clamp01(clampWeight); }

void solveLookAt(const LookAtState& goal, const Transform& body, std::span<Transform* const> chain) {
    if (goal.weight <= 0 || chain.empty()) return;
    const Transform& head = *chain.back();
    const glm::vec3 toGoal = goal.position - head.position();
    if (glm::length(toGoal) < tiny) return;
    const glm::vec3 wanted = clampToCone(glm::normalize(toGoal), body.forward(), lookAtLimit(goal.clampWeight));
    const glm::vec3 start = head.forward();
    const glm::vec3 target = slerp(glm::quat(1, 0, 0, 0), fromToRotation(start, wanted), clamp01(goal.weight)) * start;
    // Each bone makes its part of what is still to turn, so a full head share ends on the target.
    float left = 1;
    for (std::size_t i = 0; i < chain.size() && left > tiny; ++i) {
        const float part = portion(i, chain.size(), goal.bodyWeight, goal.headWeight);
        const glm::quat remaining = fromToRotation(head.forward(), target);
        // part is a share of the whole turn, so dividing by left makes it a share of the rest:
        // shares of 0.5 and 0.5 turn by 0.5, then by 0.5 / 0.5 = 1.
        turnWorld(*chain[i], slerp(glm::quat(1, 0, 0, 0), remaining, clamp01(part / left)));
        left -= part;
    }
}

void solveTwoBone(const IKGoalState& goal, Transform& upper, Transform& middle, Transform& end, glm::vec3 bendHint) {
    const float reach = clamp01(goal.positionWeight);
    if (reach > 0) {
        const glm::vec3 a = upper.position();
        const glm::vec3 b = middle.position();
        const glm::vec3 c = end.position();
        const glm::vec3 t = lerp(c, goal.position, reach);
        const float upperLength = glm::length(b - a);
        const float lowerLength = glm::length(c - b);
        const glm::vec3 toTarget = t - a;
        // Keeps the distance one that the two bones can span as a triangle, a hair short of fully
        // straight or folded.
        const float distance = clamp(glm::length(toTarget), std::abs(upperLength - lowerLength) + tiny,
                                     upperLength + lowerLength - tiny);
        if (upperLength > tiny && lowerLength > tiny && glm::length(toTarget) > tiny) {
            const glm::vec3 aim = glm::normalize(toTarget);
            // The bend plane: through the shoulder and the target, toward the hint.
            glm::vec3 side = bendHint - aim * glm::dot(bendHint, aim);
            // A hint along the aim gives no bend plane, so the present bend is used instead, then
            // a fixed axis well away from the aim.
            if (glm::length(side) < tiny) side = b - a - aim * glm::dot(b - a, aim);
            if (glm::length(side) < tiny) side = glm::abs(aim.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
            side = glm::normalize(side - aim * glm::dot(side, aim));
            // Law of cosines for the angle at the upper joint: lengths 3 and 4 at distance 5 give
            // 18 / 30 = 0.6, so sinA is 0.8.
            const float cosA = clamp((upperLength * upperLength + distance * distance - lowerLength * lowerLength) /
                                         (2 * upperLength * distance),
                                     -1, 1);
            const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
            const glm::vec3 elbow = a + (aim * cosA + side * sinA) * upperLength;
            turnWorld(upper, fromToRotation(b - a, elbow - a));
            const glm::vec3 hand = a + aim * distance;
            // The upper turn has moved both joints, so their positions are read again.
            turnWorld(middle, fromToRotation(end.position() - middle.position(), hand - middle.position()));
        }
    }
    const float turn = clamp01(goal.rotationWeight);
    // Comes last because the limb turns above also carry the end bone round.
    if (turn > 0) end.setRotation(slerp(end.rotation(), goal.rotation, turn));
}

}  // namespace hp
