/*
 * Runs the two-bone arm solver and the look-at solver on a small skeleton that is built anew for
 * each test. The tests call solveTwoBone or solveLookAt and then read world positions and
 * directions back from the transforms, so the pose itself is judged. Each solve changes the
 * transforms in place and the next one starts from there, which makes the order of calls within a
 * test matter. Angles are in degrees.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/animation/ik_solver.h"
#include "platform/engine.h"
#include "platform/game_math.h"

namespace hp {
namespace {

// A body facing +z with a right arm hanging from the shoulder at (0.2, 1.5, 0):
// upper arm 0.3, forearm 0.25; and a spine of four bones up to the head.
struct Rig : ::testing::Test {
    // Members are initialised in the order they are declared, so the engine has to come first and
    // each parent before its children.
    Engine engine;
    GameObject* body = engine.create("Body");
    GameObject* upper = engine.create("UpperArm", body);
    GameObject* lower = engine.create("LowerArm", upper);
    GameObject* hand = engine.create("Hand", lower);
    GameObject* spine = engine.create("Spine", body);
    GameObject* chest = engine.create("Chest", spine);
    GameObject* neck = engine.create("Neck", chest);
    GameObject* head = engine.create("Head", neck);
    // Ordered from the lowest bone up to the head, the order solveLookAt is given it in.
    std::vector<Transform*> chain{&spine->transform(), &chest->transform(), &neck->transform(), &head->transform()};

    Rig() {
        // Nothing is rotated yet, so the offsets simply add up: the hand rests at (0.2, 0.95, 0)
        // and the head at height 1 + 0.2 + 0.25 + 0.1 = 1.55. Look goals at y 1.55 are therefore
        // level with the head.
        upper->transform().setLocalPosition({0.2f, 1.5f, 0});
        lower->transform().setLocalPosition({0, -0.3f, 0});
        hand->transform().setLocalPosition({0, -0.25f, 0});
        spine->transform().setLocalPosition({0, 1.0f, 0});
        chest->transform().setLocalPosition({0, 0.2f, 0});
        neck->transform().setLocalPosition({0, 0.25f, 0});
        head->transform().setLocalPosition({0, 0.1f, 0});
    }

    // Sets only the position part of the goal; the hint defaults to down.
    void reach(glm::vec3 goal, float weight, glm::vec3 hint = {0, -1, 0}) {
        IKGoalState g;
        g.position = goal;
        g.positionWeight = weight;
        solveTwoBone(g, upper->transform(), lower->transform(), hand->transform(), hint);
    }
    glm::vec3 handAt() const { return hand->transform().position(); }
    float lengthOf(GameObject* a, GameObject* b) const {
        return glm::length(b->transform().position() - a->transform().position());
    }
    // Measured from where the head is after the solve, since turning the spine also moves the
    // head.
    float lookOff(glm::vec3 goal) const { return angle(head->transform().forward(), goal - head->transform().position()); }
};

TEST_F(Rig, TheHandReachesAReachableGoalAndTheBonesKeepTheirLengths) {
    // The goals lie about 0.41, 0.37 and 0.33 from the shoulder, within the arm's 0.55, and each
    // is solved from the pose the one before left.
    for (glm::vec3 goal : {glm::vec3(0.2f, 1.4f, 0.4f), glm::vec3(0.5f, 1.6f, 0.2f), glm::vec3(0.1f, 1.2f, 0.1f)}) {
        reach(goal, 1);
        EXPECT_LT(glm::length(handAt() - goal), 1e-3f) << goal.x << " " << goal.y << " " << goal.z;
        EXPECT_NEAR(lengthOf(upper, lower), 0.3f, 1e-4f);
        EXPECT_NEAR(lengthOf(lower, hand), 0.25f, 1e-4f);
    }
}

TEST_F(Rig, AGoalOutOfReachGetsAStraightArmPointingAtIt) {
    // Two units in front of the shoulder, while the arm is only 0.3 + 0.25 = 0.55 long.
    const glm::vec3 goal{0.2f, 1.5f, 2.0f};
    reach(goal, 1);
    const glm::vec3 shoulder = upper->transform().position();
    EXPECT_NEAR(glm::length(handAt() - shoulder), 0.55f, 1e-3f);
    EXPECT_LT(angle(handAt() - shoulder, goal - shoulder), 0.5f);
}

TEST_F(Rig, TheElbowBendsTowardTheHintAndTheWeightBlendsTheReach) {
    const glm::vec3 rest = handAt();
    const glm::vec3 goal{0.2f, 1.5f, 0.35f};
    reach(goal, 0);
    // Compared exactly: zero weight must not even add rounding error. It also leaves the hand at
    // rest for the next step.
    EXPECT_EQ(handAt(), rest);
    reach(goal, 0.5f);  // half the weight: halfway from where the hand was
    EXPECT_LT(glm::length(handAt() - (rest + goal) * 0.5f), 1e-3f);
    for (float down : {-1.0f, 1.0f}) {
        reach(goal, 1, {0, down, 0});
        EXPECT_LT(glm::length(handAt() - goal), 1e-3f);
        // Multiplying by the sign of the hint lets one check serve both directions. With the goal
        // 0.35 away the elbow stands about 0.21 off the line from shoulder to goal.
        EXPECT_GT((lower->transform().position().y - 1.5f) * down, 0.1f);  // the elbow goes the hint's way
    }
}

TEST_F(Rig, TheHandTurnsToTheGoalRotationByItsWeight) {
    IKGoalState g;
    g.rotation = eulerToQuat({0, 90, 0});
    g.rotationWeight = 0.5f;
    solveTwoBone(g, upper->transform(), lower->transform(), hand->transform(), {0, -1, 0});
    EXPECT_NEAR(angle(hand->transform().rotation(), eulerToQuat({0, 45, 0})), 0, 0.1f);
}

TEST(LookAtLimit, ClampWeightNarrowsTheConeFromFreeTo90Degrees) {
    // The limit falls in a straight line, 180 - 90 * clamp, so 0.5 gives 135.
    EXPECT_FLOAT_EQ(lookAtLimit(0), 180);
    EXPECT_FLOAT_EQ(lookAtLimit(0.5f), 135);
    EXPECT_FLOAT_EQ(lookAtLimit(1), 90);
}

struct LookCase {
    const char* what;
    glm::vec3 goal;
    float weight, body, head, clamp;
    float headOff;  // degrees left between the head's forward and the goal
};

class LookAt : public Rig, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookAt, TheHeadEndsAsFarFromTheGoalAsTheWeightsAndClampLeave) {
    const LookCase& c = GetParam();
    // The weights go in by position, so their order must match LookAtState; the fifth value stays
    // 0 in these cases.
    LookAtState goal{c.goal, c.weight, c.body, c.head, 0, c.clamp};
    solveLookAt(goal, body->transform(), chain);
    EXPECT_NEAR(lookOff(c.goal), c.headOff, 1.0f) << c.what;
}

// For a level goal at the side the head starts 90 degrees off. Half the weight leaves 45, and a
// body share of 0.8 without the head turns 72 and leaves 18. A goal behind is 180 off, of which a
// full clamp allows 90.
INSTANTIATE_TEST_SUITE_P(
    Weights, LookAt,
    ::testing::Values(LookCase{"full weights reach a goal to the side", {3, 2.5f, 2}, 1, 0.8f, 1, 0, 0},
                      LookCase{"no weight moves nothing", {3, 1.55f, 0}, 0, 0.8f, 1, 0, 90},
                      LookCase{"half the weight turns half way", {3, 1.55f, 0}, 0.5f, 0.8f, 1, 0, 45},
                      LookCase{"a goal behind is held at 90 degrees by a full clamp", {0, 1.55f, -3}, 1, 0.8f, 1, 1, 90},
                      LookCase{"body alone turns its share", {3, 1.55f, 0}, 1, 0.8f, 0, 0, 18}));

TEST_F(Rig, TheBodyTakesItsShareOfTheTurnBelowTheNeck) {
    LookAtState goal{{3, 1.55f, 0}, 1, 0.8f, 1, 0, 0};
    solveLookAt(goal, body->transform(), chain);
    // The body's share is 0.8 * 90 = 72 degrees, split evenly over spine and chest. The chest
    // inherits the spine's 36 and adds its own 36.
    EXPECT_NEAR(angle(chest->transform().forward(), glm::vec3(0, 0, 1)), 72, 1.0f);
    EXPECT_NEAR(angle(spine->transform().forward(), glm::vec3(0, 0, 1)), 36, 1.0f);
}

}  // namespace
}  // namespace hp
