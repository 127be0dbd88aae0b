/*
 * Checks the arithmetic of transforms along a parent chain: conversion between local and world
 * values, Euler angles, aiming, reparenting and turning about a point. Each test places objects
 * through one kind of value and reads the result through another. The last one reads the same
 * grandchild after each change above it, so that a stale stored value would show.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/game_math.h"

namespace hp {
namespace {

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The engine is declared first because the initializers of the two objects below it already use
// it.
struct TransformTest : ::testing::Test {
    Engine engine;
    GameObject* parent = engine.create("Parent");
    GameObject* child = engine.create("Child", parent);
};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    // The scale makes the offset (0, 0, 2), the quarter turn makes it (2, 0, 0), and the parent's
    // position brings it to (12, 0, 0).
    child->transform().setLocalPosition({0, 0, 1});
    expectNear(child->transform().position(), {12, 0, 0});
    expectNear(child->transform().forward(), {1, 0, 0});
    child->transform().setPosition({10, 4, 0});
    expectNear(child->transform().localPosition(), {0, 2, 0});
    expectNear(parent->transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // Directions turn with the parent but ignore its scale and position; otherwise this would give
    // (2, 0, 0) or more.
    expectNear(parent->transform().transformDirection({0, 0, 1}), {1, 0, 0});
    expectNear(parent->transform().inverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    child->transform().setEulerAngles({-30, 270, 0});
    expectNear(child->transform().eulerAngles(), {330, 270, 0}, 1e-3f);
    parent->transform().setEulerAngles({0, 45, 0});
    // The parent's 45 adds to the child's 270 to give 315 in world terms, while the local angles
    // stay as they were.
    expectNear(child->transform().eulerAngles(), {330, 315, 0}, 1e-3f);
    expectNear(child->transform().localEulerAngles(), {330, 270, 0}, 1e-3f);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpAboveIt) {
    child->transform().setPosition({0, 0, 0});
    child->transform().lookAt({5, 5, 5});
    expectNear(child->transform().forward(), glm::normalize(glm::vec3(1, 1, 1)));
    EXPECT_GT(child->transform().up().y, 0.0f);
    // A level right axis means that looking up along the diagonal brought no roll.
    EXPECT_NEAR(child->transform().right().y, 0.0f, 1e-5f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPose) {
    parent->transform().setPosition({3, 0, 0});
    child->transform().setLocalPosition({1, 0, 0});
    GameObject* other = engine.create("Other");
    other->transform().setEulerAngles({0, 180, 0});
    child->setParent(other);
    // Under a parent turned by 180 degrees the local position has to change, so that the world
    // position stays 3 + 1 = 4.
    expectNear(child->transform().position(), {4, 0, 0});
    EXPECT_EQ(child->path(), "/Other/Child");
    EXPECT_EQ(parent->childCount(), 0);
    child->transform().setAsLastSibling();
    EXPECT_EQ(other->child(0), child);
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    child->transform().setPosition({1, 0, 0});
    // A quarter turn about the y axis takes x to -z and z to x, for the position and for the
    // facing alike.
    child->transform().rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    expectNear(child->transform().position(), {0, 0, -1});
    expectNear(child->transform().forward(), {1, 0, 0});
}

// World values are kept between reads: every change up the chain, and a change
// of the chain itself, must reach a grandchild read before and after.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeUpTheChain) {
    GameObject* grandchild = engine.create("Grandchild", child);
    grandchild->transform().setLocalPosition({0, 0, 1});
    Transform& far = grandchild->transform();
    expectNear(far.position(), {0, 0, 1});

    parent->transform().setLocalPosition({5, 0, 0});
    expectNear(far.position(), {5, 0, 1});
    parent->transform().setLocalRotation(angleAxis(90, {0, 1, 0}));
    expectNear(far.position(), {6, 0, 0});
    parent->transform().setLocalScale({2, 2, 2});
    expectNear(far.position(), {7, 0, 0});
    expectNear(far.lossyScale(), {2, 2, 2});
    // The two quarter turns now add up to a half turn, so the grandchild's offset, doubled by the
    // scale, points along -z: (5, 0, 0) becomes (5, 0, -2).
    child->transform().setLocalEulerAngles({0, 90, 0});
    expectNear(far.position(), {5, 0, -2});
    child->transform().rotate({0, 90, 0});
    expectNear(far.forward(), {-1, 0, 0});
    // The move is one unit in world space despite the parent's scale of 2, so the child's local
    // height becomes 0.5.
    child->transform().translate({0, 1, 0});
    expectNear(far.position(), {3, 1, 0});

    GameObject* other = engine.create("Other");
    other->transform().setPosition({0, 10, 0});
    // With false, the local values are kept instead of the world pose. The local height of 0.5
    // lands on 10 + 0.5, and the offset is back to length 1 without the scaled parent.
    child->setParent(other, false);
    expectNear(far.position(), {0, 10.5f, -1});
    child->setParent(nullptr, false);
    expectNear(far.position(), {0, 0.5f, -1});
}

}  // namespace
}  // namespace hp
