/*
 * Plays animation controllers through tables of timed steps and checks the name of the state on
 * layer 0 after each one. Every case gets its own Engine with a single object, so nothing carries
 * over between cases. Within a case the animator is never reset: parameters and the time spent in
 * a state carry on from step to step, so the order and the lengths of the steps matter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace hp {
namespace {

// The player's and the soldiers' shared controllers, as the level plays them,
// on a bare object: each case sets parameters between runs of frames and
// names the state it must reach.
struct Step {
    // Called once, before the first frame of the step.
    std::function<void(Animator&)> set;
    // Game time to run before the state is checked, not a time counted from the start of the case.
    float seconds;
    const char* state;
};

struct ControllerCase {
    const char* what;
    const char* controller;
    std::vector<Step> steps;
};

// For steps that only let time pass, to see where the controller goes by itself.
const auto nothing = [](Animator&) {};
// The returned function keeps the name as a pointer and is called long after the table is built,
// so the name must be a string literal or live as long.
auto boolean(const char* name, bool value) {
    return [=](Animator& a) { a.setBool(name, value); };
}
auto trigger(const char* name) {
    return [=](Animator& a) { a.setTrigger(name); };
}
auto integer(const char* name, int value) {
    return [=](Animator& a) { a.setInteger(name, value); };
}

class Controllers : public ::testing::TestWithParam<ControllerCase> {
protected:
    Engine engine;
    Animator* animator = nullptr;

    void SetUp() override {
        animator = engine.create("Figure")->addComponent<Animator>();
        // Sets the controller through the reflected field, found by its name, from a JSON value.
        // The result of the lookup is used at once, so the name must match the field.
        typeOf<Animator>().findField("controller")->set(animator, Json(GetParam().controller), ReadContext{});
    }
    void run(float seconds) {
        // Adding 1/60 over and over can end just short of the target, which would run one frame
        // too many. The small margin prevents that: 0.1 s is 6 frames and 0.25 s is 15.
        for (float t = 0; t < seconds - 1e-4f; t += 1 / 60.0f) engine.frame(1 / 60.0f);
    }
};

TEST_P(Controllers, ParametersReachTheirStates) {
    for (const Step& step : GetParam().steps) {
        step.set(*animator);
        run(step.seconds);
        // A mismatch does not end the case, and later steps go on from the wrong state, so the
        // first failure is the one to read.
        EXPECT_EQ(animator->getCurrentAnimatorStateInfo(0).name, step.state)
            << GetParam().what << ", after " << step.seconds << " s";
    }
}

// Lengths are chosen around the moments of change. After a rifle kill 2.9 s is still the fall, and
// 0.2 s more passes the 3 s mark. In the rolling case the first trigger is set in cover, where it
// must do nothing, and the second that follows in Run shows that it was not kept.
INSTANTIATE_TEST_SUITE_P(
    PlayerAndSoldier, Controllers,
    ::testing::Values(
        ControllerCase{"player rises to aim, fires and ducks", "Player",
                       {{nothing, 0.1f, "Cover"},
                        {boolean("isHiding", false), 0.25f, "Stand"},
                        {nothing, 0.4f, "Aim"},
                        {boolean("isFire", true), 0.2f, "Fire"},
                        {boolean("isFire", false), 0.2f, "Aim"},
                        {boolean("isHiding", true), 0.6f, "Cover"}}},
        ControllerCase{"player reloads and switches in cover", "Player",
                       {{trigger("Reload"), 1.0f, "Reload"},
                        {nothing, 1.2f, "Cover"},
                        {trigger("Switch"), 0.5f, "Switch"},
                        {nothing, 0.7f, "Cover"}}},
        ControllerCase{"player reloading while aiming goes back to the aim", "Player",
                       {{boolean("isHiding", false), 0.6f, "Aim"},
                        {trigger("Reload"), 2.4f, "Aim"}}},
        ControllerCase{"player runs and rolls into cover, with no roll left from the hide point he started in",
                       "Player",
                       {{trigger("roll"), 0.5f, "Cover"},
                        {trigger("StartRunning"), 1.0f, "Run"},
                        {trigger("roll"), 0.3f, "Roll"},
                        {nothing, 0.9f, "Cover"}}},
        ControllerCase{"a rifle kill: the fall, then the panel state at 3 s, kept on later kills", "Player",
                       {{trigger("DeadR"), 2.9f, "DeathRifle"},
                        {nothing, 0.2f, "Dead"},
                        {trigger("DeadP"), 0.5f, "Dead"},
                        {trigger("StartRunning"), 0.5f, "Dead"}}},
        ControllerCase{"a sniper kill", "Player", {{trigger("DeadS"), 1.0f, "DeathSniper"}, {nothing, 2.2f, "Dead"}}},
        ControllerCase{"an explosion kill", "Player", {{trigger("DeadP"), 1.0f, "DeathBlast"}, {nothing, 2.2f, "Dead"}}},
        ControllerCase{"a walking soldier alerts, takes cover and shoots", "Soldier",
                       {{integer("State", 1), 0.5f, "Walk"},
                        {trigger("StartRunning"), 0.2f, "Stand"},
                        {boolean("Cover", true), 0.2f, "TakeCover"},
                        {nothing, 0.5f, "InCover"},
                        {[](Animator& a) {
                             // Both parameters have to change before the same frame, which a step
                             // made with boolean could not do.
                             a.setBool("Cover", false);
                             a.setBool("IsShooting", true);
                         },
                         0.3f, "Shoot"},
                        {[](Animator& a) {
                             // Turns both back, since they keep their values from the step before.
                             a.setBool("Cover", true);
                             a.setBool("IsShooting", false);
                         },
                         0.2f, "TakeCover"}}},
        ControllerCase{"a running soldier runs until his first cover", "Soldier",
                       {{integer("State", 2), 0.5f, "Run"},
                        {trigger("StartRunning"), 0.5f, "Run"},
                        {boolean("Cover", true), 0.2f, "TakeCover"},
                        {trigger("ThrowGrenade"), 0.6f, "Throw"},
                        {nothing, 1.3f, "InCover"}}},
        ControllerCase{"a soldier falls once however often he is killed", "SoldierSniper",
                       {{trigger("Dead"), 1.0f, "Dead"},
                        {trigger("Dead"), 1.0f, "Dead"},
                        {boolean("IsShooting", true), 0.5f, "Dead"}}}));


}  // namespace
}  // namespace hp
