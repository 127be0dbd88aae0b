/*
 * Runs the coroutines of one component at 60 frames a second and checks when they resume and what
 * stops them. Each routine notes its progress in steps, which the tests read, and the scheduler's
 * count shows whether a routine is gone.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"

namespace hp {
namespace {

class Routines : public Component {
public:
    std::vector<std::string> steps;

    Coroutine scaled() {
        steps.push_back("begin");
        co_await waitForSeconds(1.0f);
        steps.push_back("after 1 s");
    }
    Coroutine realtime() {
        co_await waitForSecondsRealtime(0.5f);
        steps.push_back("after 0.5 real s");
    }
    Coroutine frameByFrame() {
        for (int i = 0; i < 3; ++i) {
            steps.push_back("frame " + std::to_string(Time::frameCount()));
            co_await nextFrame();
        }
    }
};

struct CoroutineTest : ::testing::Test {
    Engine engine;
    // Needs engine to be built first, so it is declared after it.
    Routines* r = engine.create("Runner")->addComponent<Routines>();
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
};

TEST_F(CoroutineTest, RunsAtOnceToTheFirstWaitThenOnGameTime) {
    r->startCoroutine(r->scaled());
    EXPECT_EQ(r->steps, std::vector<std::string>{"begin"});
    Time::setTimeScale(0);
    frames(120);
    EXPECT_EQ(r->steps.size(), 1u);
    Time::setTimeScale(1);
    // The 120 frames at scale 0 added no game time. 59 frames make 0.983 s, short of 1 s; two more
    // pass it.
    frames(59);
    EXPECT_EQ(r->steps.size(), 1u);
    frames(2);
    EXPECT_EQ(r->steps.back(), "after 1 s");
    EXPECT_EQ(engine.scheduler().coroutineCount(), 0u);
}

TEST_F(CoroutineTest, RealtimeWaitIgnoresTheTimeScale) {
    Time::setTimeScale(0);
    r->startCoroutine(r->realtime());
    // 31 frames make 0.517 s, just past the wait.
    frames(31);
    EXPECT_EQ(r->steps, std::vector<std::string>{"after 0.5 real s"});
}

TEST_F(CoroutineTest, NextFrameResumesOncePerFrame) {
    frames(1);
    r->startCoroutine(r->frameByFrame());
    frames(2);
    // startCoroutine itself records frame 1; the two frames after it add the others.
    EXPECT_EQ(r->steps, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
}

TEST_F(CoroutineTest, DeactivationAndDestructionStopRoutines) {
    r->startCoroutine(r->scaled());
    r->gameObject()->setActive(false);
    r->gameObject()->setActive(true);
    frames(70);
    // Activating the object again does not bring the stopped routine back.
    EXPECT_EQ(r->steps.size(), 1u);

    r->startCoroutine(r->scaled());
    destroy(r->gameObject());
    frames(70);
    EXPECT_EQ(engine.scheduler().coroutineCount(), 0u);
}

TEST_F(CoroutineTest, DisablingTheComponentKeepsItsRoutines) {
    r->startCoroutine(r->scaled());
    r->setEnabled(false);
    frames(61);
    EXPECT_EQ(r->steps.back(), "after 1 s");
}

}  // namespace
}  // namespace hp
