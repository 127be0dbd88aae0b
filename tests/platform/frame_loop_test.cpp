/*
 * Checks when the engine calls a component's lifecycle methods and how many fixed ticks a frame
 * yields. A counting component tallies its calls; the tests advance frames with chosen lengths and
 * compare the tallies. Activity, enabled state and the global time settings are changed between
 * frames.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "support/counting_component.h"

namespace hp {
namespace {

using testing::Counter;

struct FrameLoop : ::testing::Test {
    Engine engine;
    // Created with the fixture, so awake and enable have already happened before a test runs its
    // first frame.
    Counter* counter = engine.create("Counted")->addComponent<Counter>();

    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

TEST_F(FrameLoop, FirstTickComesBeforeTheFirstFrameAndFixedTick) {
    EXPECT_EQ(counter->awakes, 1);
    EXPECT_EQ(counter->enables, 1);
    EXPECT_EQ(counter->starts, 0);
    // 0.05 s holds two whole fixed steps of 0.02 s, with 0.01 s left over.
    frames(1, 0.05f);
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->fixedUpdates, 2);
    EXPECT_EQ(counter->updates, 1);
    EXPECT_EQ(counter->lateUpdates, 1);
}

TEST_F(FrameLoop, TimeScaleZeroStopsFixedTicksButNotFrames) {
    Time::setTimeScale(0);
    frames(30);
    EXPECT_EQ(counter->fixedUpdates, 0);
    EXPECT_EQ(counter->updates, 30);
    EXPECT_EQ(counter->lastDelta, 0.0f);
    EXPECT_EQ(Time::time(), 0.0f);
    // Thirty frames of 1/60 s make 0.5 s; the bound leaves room for float rounding.
    EXPECT_GT(Time::unscaledTime(), 0.49f);
}

TEST_F(FrameLoop, SlowMotionKeepsFiftyFixedTicksPerRealSecond) {
    Time::setTimeScale(0.02f);
    // Sixty frames are one real second, or 0.02 s of scaled time, and 0.02 / 0.0004 gives 50
    // ticks.
    Time::setFixedDeltaTime(0.02f * 0.02f);
    frames(60);
    EXPECT_EQ(counter->fixedUpdates, 50);
    frames(60);
    EXPECT_EQ(counter->fixedUpdates, 100);
}

TEST_F(FrameLoop, LongFramesAreClampedToTheMaximumFrameTime) {
    // The 5 s are cut to 1/3 s, which holds 16 whole steps of 0.02 s.
    frames(1, 5.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(counter->fixedUpdates, 16);
}

TEST_F(FrameLoop, InactiveObjectAwakesAtItsFirstActivation) {
    GameObject* sleeper = engine.create("Sleeper");
    // Put to sleep before the component is added, as adding one to an active object awakes it at
    // once.
    sleeper->setActive(false);
    auto* c = sleeper->addComponent<Counter>();
    frames(3);
    EXPECT_EQ(c->awakes, 0);
    EXPECT_EQ(c->starts, 0);
    sleeper->setActive(true);
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->enables, 1);
    frames(1);
    EXPECT_EQ(c->starts, 1);
    // Later activations repeat enable and disable, but awake stays at one.
    sleeper->setActive(false);
    sleeper->setActive(true);
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->enables, 2);
    EXPECT_EQ(c->disables, 1);
}

TEST_F(FrameLoop, ChildOfInactiveParentStaysAsleep) {
    GameObject* parent = engine.create("Parent");
    parent->setActive(false);
    auto* c = engine.create("Child", parent)->addComponent<Counter>();
    EXPECT_EQ(c->awakes, 0);
    parent->setActive(true);
    EXPECT_EQ(c->awakes, 1);
}

TEST_F(FrameLoop, DisabledComponentStartsOnlyOnceEnabled) {
    counter->setEnabled(false);
    // The object is active here; the disabled component alone holds back both start and update.
    frames(2);
    EXPECT_EQ(counter->starts, 0);
    EXPECT_EQ(counter->updates, 0);
    counter->setEnabled(true);
    frames(1);
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->updates, 1);
}

}  // namespace
}  // namespace hp
