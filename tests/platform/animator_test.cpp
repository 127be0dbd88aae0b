/*
 * Runs animators through whole engine frames and checks what they leave behind: hook and event
 * calls, states, parameters, bone poses and log lines. Controllers are JSON text, handed over
 * through the Animator's reflected "controller" field or through a scene file written to a
 * temporary directory. Hooks and some receiver methods append to one global journal, which tests
 * compare as a whole, so the order of calls counts as much as the calls. The base fixture clears
 * that journal, so tests that read it must derive from it. Pose tests compare bones with values
 * worked out from the keys, in places bit by bit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/keyframes.h"
#include "platform/animation/state_hook_registry.h"
#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/log.h"
#include "platform/scene_file.h"
#include "support/temp_assets.h"

namespace hp {
namespace {

// What the hooks below saw, in order.
std::vector<std::string> journal;

// Writes each callback as "object:label what", so that entries of several animators can share one
// journal and still be told apart. The object's name comes from the animator passed in, not from a
// stored one.
class JournalHook : public StateMachineBehaviour {
public:
    std::string label = "hook";
    // Reflected, so a controller can name an object by path. The scene test uses "./Muzzle" to
    // show that a copied animator's hook points into the copy and not back at the original.
    Ref<GameObject> target;
    // Not reflected: it is a plain per-instance counter. If two animators shared one hook
    // instance, their update numbers would run on from each other instead of both starting at 1.
    int updates = 0;

    // The keys allowed under a hook's "fields" are the names given here. A misspelt one such as
    // "lable" makes the load fail, which one of the broken controller cases relies on.
    static void reflect(Record<JournalHook>& r) {
        r.field("label", &JournalHook::label).field("target", &JournalHook::target);
    }

    void onStateEnter(Animator& a, const AnimatorStateInfo& s, int) override {
        // The path is added when a target is set, so hooks without one give the shorter "enter A"
        // that most expectations use.
        write(a, "enter " + s.name + (target ? " -> " + target->path() : ""));
    }
    void onStateUpdate(Animator& a, const AnimatorStateInfo& s, int) override {
        write(a, "update " + s.name + " " + std::to_string(++updates));
    }
    void onStateExit(Animator& a, const AnimatorStateInfo& s, int) override { write(a, "exit " + s.name); }

private:
    void write(Animator& a, const std::string& what) {
        journal.push_back(a.gameObject()->name + ":" + label + " " + what);
    }
};
HP_STATE_HOOK(JournalHook);

// A hook that keeps only enters and exits, for tests that run many frames.
class EdgeHook : public StateMachineBehaviour {
public:
    // The object's name is left out, so these entries can't be told apart between animators; the
    // tests using this hook run it on one animator.
    void onStateEnter(Animator&, const AnimatorStateInfo& s, int) override { journal.push_back("enter " + s.name); }
    void onStateExit(Animator&, const AnimatorStateInfo& s, int) override { journal.push_back("exit " + s.name); }
};
HP_STATE_HOOK(EdgeHook);

// Target for animation events, with one method per kind of argument. Its calls list belongs to the
// component, so two receivers on one object can be compared, while the journal shows order across
// objects.
class EventReceiver : public Component {
public:
    std::vector<std::string> calls;

    static void reflect(Reflect<EventReceiver>& r) {
        // Events find a method by the string given here, so the names must match the "method"
        // values in the controllers. "Nobody" is left unregistered on purpose by the test for
        // events without a receiver.
        r.method("Fire", &EventReceiver::Fire)
            .method("Shout", &EventReceiver::Shout)
            .method("Count", &EventReceiver::Count)
            .method("Scale", &EventReceiver::Scale)
            .method("Flag", &EventReceiver::Flag)
            .method("Vanish", &EventReceiver::Vanish);
    }

    // Goes to both lists: calls counts it for this component, the journal places it among the
    // events of other objects.
    void Fire() {
        calls.push_back("Fire");
        journal.push_back(gameObject()->name + " Fire");
    }
    void Shout(const std::string& s) { calls.push_back("Shout " + s); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Flag(bool b) { calls.push_back(b ? "Flag on" : "Flag off"); }
    // Uses the journal and not calls, because this component goes away with its object and the
    // test reads the result after the frame.
    void Vanish() {
        journal.push_back(gameObject()->name + " Vanish");
        destroy(gameObject());
    }
};
HP_COMPONENT(EventReceiver);

// Sets goals the way a hand-IK script does, and tries once outside the pass.
class GoalSetter : public Component {
public:
    std::vector<int> layers;

    // RightFoot is set nowhere else in this class, so a weight that is still 0 afterwards shows
    // that this call had no effect.
    void update() override { getComponent<Animator>()->setIKPositionWeight(AvatarIKGoal::RightFoot, 1); }
    void onAnimatorIK(int layer) override {
        layers.push_back(layer);
        Animator* a = getComponent<Animator>();
        a->setLookAtPosition({1, 2, 3});
        a->setLookAtWeight(0.7f, 0.8f);
        a->setIKPosition(AvatarIKGoal::LeftHand, {4, 5, 6});
        a->setIKPositionWeight(AvatarIKGoal::LeftHand, 1);
        // The right hand gets a rotation and the left hand a position, so a mix-up between goals
        // or between the two weights would show in the test.
        a->setIKRotation(AvatarIKGoal::RightHand, eulerToQuat({0, 90, 0}));
        a->setIKRotationWeight(AvatarIKGoal::RightHand, 0.5f);
    }
};

// Wraps the given pieces in a controller with a single layer. They are pasted in as they stand, so
// each must be a complete JSON array. Transitions come before parameters, so a test that needs
// parameters alone still has to pass "[]" for the transitions.
std::string oneLayer(const std::string& states, const std::string& transitions = "[]",
                     const std::string& parameters = "[]") {
    return R"({"parameters": )" + parameters + R"(, "layers": [{"states": )" + states + R"(, "transitions": )" +
           transitions + "}]}";
}

// Counts matching lines logged after number n, so a test can ask for exactly one and catch a
// message repeated every frame. Take n from lastNumber() before the step that may log, or earlier
// messages are mixed in.
int logLinesSince(std::uint64_t n, const std::string& containing) {
    int count = 0;
    for (const Log::Line& line : processLog().since(n)) count += line.text.find(containing) != std::string::npos;
    return count;
}

struct Animators : ::testing::Test {
    struct BonePose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
    };
    Engine engine;
    // The journal is global and outlives each fixture, so without this a test would start with the
    // entries of the one before it.
    Animators() { journal.clear(); }

    // Creates an object with an Animator and sets the controller from JSON text through the
    // reflected field, the way data is read, so parsing is exercised as well. Give different names
    // when several animators write to the journal.
    Animator* make(const std::string& controller, const std::string& name = "Rig") {
        auto* a = engine.create(name)->addComponent<Animator>();
        typeOf<Animator>().findField("controller")->set(a, Json::parse(controller), ReadContext{});
        return a;
    }
    // The default step of 0.25 is exact in binary, so sums carry no rounding: four frames give
    // exactly 1.0. Tests that land on a clip's end or on an exit time depend on this.
    void frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

// State A's hook has its label set to "a", while B names its hook as a bare string and so keeps
// the default label "hook". That makes the two instances visible in the journal.
TEST_F(Animators, HooksEnterUpdateAndExitInOrderWithTheirOwnInstances) {
    const std::string controller = oneLayer(
        R"([{"name": "A", "loop": true, "hooks": [{"type": "JournalHook", "fields": {"label": "a"}}]},
            {"name": "B", "loop": true, "hooks": ["JournalHook"]}])",
        R"([{"from": "A", "to": "B", "conditions": [{"param": "go"}]}])", R"([{"name": "go", "type": "trigger"}])");
    Animator* first = make(controller, "One");
    Animator* second = make(controller, "Two");
    second->controller = first->controller;  // one shared controller, hooks still per animator

    frames(2);
    first->setTrigger("go");
    frames(1);
    // In the third frame One leaves A without a last update, then enters B and updates it in the
    // same frame, counting from 1. Two stays in A although it shares the controller, because the
    // trigger was set on One alone.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "One:a enter A", "One:a update A 1", "Two:a enter A", "Two:a update A 1",  //
                           "One:a update A 2", "Two:a update A 2",                                    //
                           "One:a exit A", "One:hook enter B", "One:hook update B 1", "Two:a update A 3"}));
}

// The events are listed out of time order, yet must fire by time. A state without a length lasts
// one second here, so four frames bring the normalized time to exactly 1.
TEST_F(Animators, EventsCallTheirMethodOncePerCrossingAlsoAcrossTheLoop) {
    Animator* walk = make(oneLayer(R"([{"name": "Walk", "loop": true, "events": [
        {"time": 0.9, "method": "Count", "arg": 3}, {"time": 1, "method": "Scale", "arg": 1},
        {"time": 0.05, "method": "Shout", "arg": "step"}, {"time": 0, "method": "Fire"}]}])"));
    auto* steps = walk->gameObject()->addComponent<EventReceiver>();
    Animator* shot = make(oneLayer(R"([{"name": "Shot", "events": [{"time": 1, "method": "Count", "arg": 1}]}])"));
    auto* end = shot->gameObject()->addComponent<EventReceiver>();

    // A frame covers its start time but not its end, so the looping clip's event at 1 waits for
    // the next frame. The clip that doesn't loop has no next cycle, so its event at 1 must fire on
    // arrival.
    frames(4);  // [0, 1): the shot lands exactly on its end
    EXPECT_EQ(steps->calls, (std::vector<std::string>{"Fire", "Shout step", "Count 3"}));
    EXPECT_EQ(end->calls, (std::vector<std::string>{"Count 1"}));
    frames(1);  // [1, 1.25): the first cycle's end, then the second one's start
    EXPECT_EQ(steps->calls,
              (std::vector<std::string>{"Fire", "Shout step", "Count 3", "Scale 1.000000", "Fire", "Shout step"}));
    EXPECT_FLOAT_EQ(walk->getCurrentAnimatorStateInfo(0).normalizedTime, 1.25f);
    // The shot is now held at its end. Its event sits exactly on that held time and must not fire
    // again in any of these frames.
    frames(3);
    EXPECT_EQ(end->calls.size(), 1u);
}

// All events sit at time 0, so the order of calls is the order in the list. The second "Fire"
// carries an argument its method doesn't take and is still called; "Count" with a string is not
// called and logs a message instead.
TEST_F(Animators, EventArgumentsReachEveryComponentWithTheMethod) {
    const std::uint64_t logBefore = processLog().lastNumber();
    Animator* a = make(oneLayer(R"([{"name": "Shoot", "events": [
        {"time": 0, "method": "Fire"}, {"time": 0, "method": "Shout", "arg": "rifle"},
        {"time": 0, "method": "Count", "arg": 7}, {"time": 0, "method": "Scale", "arg": 0.5},
        {"time": 0, "method": "Flag", "arg": true}, {"time": 0, "method": "Fire", "arg": 9},
        {"time": 0, "method": "Count", "arg": "seven"}, {"time": 0, "method": "Nobody"}]}])"));
    auto* one = a->gameObject()->addComponent<EventReceiver>();
    auto* two = a->gameObject()->addComponent<EventReceiver>();

    frames(4);
    const std::vector<std::string> expected{"Fire", "Shout rifle", "Count 7", "Scale 0.500000", "Flag on", "Fire"};
    EXPECT_EQ(one->calls, expected);
    EXPECT_EQ(two->calls, expected);
    // One line each, although two receivers sit on the object and four frames have run: the
    // message belongs to the event, not to each component it was tried on.
    EXPECT_EQ(logLinesSince(logBefore, "\"Nobody\" on /Rig has no receiver"), 1);
    EXPECT_EQ(logLinesSince(logBefore, "\"Count\" on /Rig: EventReceiver: expected integer"), 1);
}

// Both events of the dying object fall in the same frame. "Dying Fire" must be absent from the
// journal, because the object was destroyed by the event before it, while the other animator still
// gets its turn.
TEST_F(Animators, AnEventThatDestroysItsObjectStopsThatAnimatorOnly) {
    Animator* dying = make(
        oneLayer(R"([{"name": "Die", "events": [{"time": 0, "method": "Vanish"}, {"time": 0, "method": "Fire"}]}])"),
        "Dying");
    dying->gameObject()->addComponent<EventReceiver>();
    // Held as a Ref, which turns false once the object is destroyed. The plain pointer "dying"
    // must not be used after the frame.
    const Ref<GameObject> dyingObject = dying->gameObject();
    Animator* other = make(oneLayer(R"([{"name": "Idle", "events": [{"time": 0, "method": "Fire"}]}])"), "Other");
    other->gameObject()->addComponent<EventReceiver>();

    engine.frame(0.25f);
    EXPECT_FALSE(dyingObject);
    EXPECT_EQ(journal, (std::vector<std::string>{"Dying Vanish", "Other Fire"}));
}

// One time scale with the normalized times that both animators should show after two frames.
struct ClockCase {
    float timeScale;
    float scaledTime;
    float unscaledTime;
};

class AnimatorClocks : public Animators, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(AnimatorClocks, UnscaledTimeIgnoresTheTimeScale) {
    // The event at 0.2 lies just before the 0.25 that the unscaled animator reaches, so it fires
    // exactly once for each time scale, even when scaled time stands still.
    const std::string controller =
        oneLayer(R"([{"name": "Intro", "length": 2, "events": [{"time": 0.2, "method": "Fire"}]}])");
    Animator* scaled = make(controller, "Scaled");
    Animator* unscaled = make(controller, "Unscaled");
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    auto* introEvents = unscaled->gameObject()->addComponent<EventReceiver>();
    Time::setTimeScale(GetParam().timeScale);

    frames(2);
    EXPECT_FLOAT_EQ(scaled->getCurrentAnimatorStateInfo(0).normalizedTime, GetParam().scaledTime);
    EXPECT_FLOAT_EQ(unscaled->getCurrentAnimatorStateInfo(0).normalizedTime, GetParam().unscaledTime);
    EXPECT_EQ(introEvents->calls.size(), 1u);
}

// Two frames of 0.25 are 0.5 seconds, a quarter of the 2 second clip, which is the unscaled result
// in each case. At scale 0.5 the scaled animator gets 0.25 seconds, so 0.25 / 2 = 0.125.
INSTANTIATE_TEST_SUITE_P(TimeScales, AnimatorClocks,
                         ::testing::Values(ClockCase{0, 0, 0.25f}, ClockCase{0.5f, 0.125f, 0.25f},
                                           ClockCase{1, 0.25f, 0.25f}));

// Both triggers are set in Idle and both transitions could be taken. The one from "Any" is listed
// first and wins, and from Hit no transition asks for "far", so that trigger stays set.
TEST_F(Animators, ATriggerFiresOneTransitionAndIsUsedUpByIt) {
    Animator* a =
        make(oneLayer(R"([{"name": "Idle", "loop": true}, {"name": "Hit", "loop": true, "hooks": ["EdgeHook"]},
                                    {"name": "Far", "loop": true}])",
                      R"([{"from": "Any", "to": "Hit", "conditions": [{"param": "hit"}]},
                                    {"from": "Idle", "to": "Far", "conditions": [{"param": "far"}]}])",
                      R"([{"name": "hit", "type": "trigger"}, {"name": "far", "type": "trigger"}])"));
    frames(1);
    a->setTrigger("hit");
    a->setTrigger("far");
    frames(3);
    EXPECT_TRUE(a->getCurrentAnimatorStateInfo(0).isName("Hit"));
    // A single enter over three frames shows that the trigger was spent by the first transition
    // and did not take the one from "Any" again.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Hit"}));
    EXPECT_FALSE(a->getBool("hit"));
    EXPECT_TRUE(a->getBool("far"));  // no transition used it: still waiting
    a->resetTrigger("far");
    EXPECT_FALSE(a->getBool("far"));
}

// An exit time is a moment to be crossed, not a threshold that stays open once passed. The reload
// has no conditions and leaves when its clip ends; the walk needs its exit time and its condition
// together.
TEST_F(Animators, ExitTimes) {
    Animator* reload = make(
        oneLayer(R"([{"name": "Reload"}, {"name": "Idle"}])", R"([{"from": "Reload", "to": "Idle", "exitTime": 1}])"),
        "Reloader");
    Animator* looping =
        make(oneLayer(R"([{"name": "Walk", "loop": true}, {"name": "Stop"}])",
                      R"([{"from": "Walk", "to": "Stop", "exitTime": 0.5, "conditions": [{"param": "stop"}]}])",
                      R"([{"name": "stop", "type": "bool"}])"),
             "Walker");
    frames(3);  // 0.75: past the walk's exit time with "stop" still false
    EXPECT_TRUE(reload->getCurrentAnimatorStateInfo(0).isName("Reload"));
    // Set at 0.75, after the crossing at 0.5 in this cycle. The walk must therefore wait for the
    // same point in the next cycle, at 1.5.
    looping->setBool("stop", true);
    frames(1);  // 1.0: the reload ends
    EXPECT_TRUE(reload->getCurrentAnimatorStateInfo(0).isName("Idle"));
    frames(2);  // up to 1.5: the walk's exit time has not come round again
    EXPECT_TRUE(looping->getCurrentAnimatorStateInfo(0).isName("Walk"));
    // The frame before ended exactly on 1.5 and so did not cover it. This one starts there,
    // crosses the exit time with "stop" true, and the walk ends.
    frames(1);
    EXPECT_TRUE(looping->getCurrentAnimatorStateInfo(0).isName("Stop"));
}

// Four frames are one second, so the runner moves 2 x 1 = 2 units. The roll lasts half a second
// and doesn't loop, so it stops after 2 x 0.5 = 1 unit even though frames keep running.
TEST_F(Animators, ForwardSpeedCarriesTheObjectAlongItsForward) {
    Animator* run = make(oneLayer(R"([{"name": "Run", "loop": true, "forwardSpeed": 2}])"), "Runner");
    Animator* roll = make(oneLayer(R"([{"name": "Roll", "length": 0.5, "forwardSpeed": 2}])"), "Roller");
    for (Animator* a : {run, roll}) a->gameObject()->transform().setEulerAngles({0, 90, 0});  // forward is +x

    frames(4);
    const glm::vec3 ran = run->gameObject()->transform().position();
    const glm::vec3 rolled = roll->gameObject()->transform().position();
    EXPECT_NEAR(ran.x, 2.0f, 1e-4f);
    // Zero here shows that the motion follows the turned object and not the world's z axis.
    EXPECT_NEAR(ran.z, 0.0f, 1e-4f);
    EXPECT_NEAR(rolled.x, 1.0f, 1e-4f);  // the roll's clip is over after half a second
}

// Key times are fractions of the clip, not seconds: with a length of 2, one frame of 0.25 seconds
// moves the clip by 0.125. The position has an uneven set of keys, so each segment has to be found
// and scaled by itself.
TEST_F(Animators, KeyframedTracksInterpolateAndHoldTheirLastKey) {
    Animator* a = make(oneLayer(R"([{"name": "Intro", "length": 2, "tracks": {
        "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [4, 0, 0]}, {"time": 1, "value": [4, 2, 0]}],
        "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 270, 0]}]}}])"));
    Transform& t = a->gameObject()->transform();

    frames(1);  // 0.125
    // 0.125 is a quarter of the way from the key at 0 to the key at 0.5, so x = 4 x 0.25 = 1.
    EXPECT_NEAR(t.localPosition().x, 1.0f, 1e-4f);
    frames(3);  // 0.5
    EXPECT_NEAR(t.localPosition().x, 4.0f, 1e-4f);
    // Angles are mixed as numbers, 270 x 0.5 = 135. Mixing the end rotations as quaternions would
    // go the short way, through -45.
    EXPECT_NEAR(t.localEulerAngles().y, 135.0f, 1e-2f);  // through the keys, not the short way round
    frames(2);  // 0.75
    EXPECT_NEAR(t.localPosition().y, 1.0f, 1e-4f);
    // Ten frames in all make 2.5 seconds, or 1.25 clips. The state doesn't loop, so the last keys
    // stay in force.
    frames(4);  // past the end
    EXPECT_NEAR(t.localPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(t.localEulerAngles().y, 270.0f, 1e-2f);
}

// While a fade runs, the old state is still the current one and the new one is the next. The new
// state is entered when the fade starts, and the old one is exited when it ends, so for a while
// both are live.
TEST_F(Animators, ACrossFadeEntersAtOnceBlendsAndExitsTheOldStateAtItsEnd) {
    Animator* a = make(oneLayer(
        R"([{"name": "Aim", "loop": true, "hooks": ["EdgeHook"], "tracks": {"position": [{"time": 0, "value": [0, 0, 0]}]}},
            {"name": "Hide", "loop": true, "hooks": ["EdgeHook"], "tracks": {"position": [{"time": 0, "value": [10, 0, 0]}]}}])",
        R"([{"from": "Aim", "to": "Hide", "conditions": [{"param": "hide"}], "duration": 0.5}])",
        R"([{"name": "hide", "type": "trigger"}])"));
    frames(1);
    a->setTrigger("hide");
    // The frame that takes the trigger starts the fade at weight 0, so the pose is still fully
    // Aim's.
    frames(1);
    EXPECT_TRUE(a->isInTransition(0));
    EXPECT_TRUE(a->getCurrentAnimatorStateInfo(0).isName("Aim"));
    EXPECT_TRUE(a->getNextAnimatorStateInfo(0).isName("Hide"));
    frames(1);
    // One frame into the fade the weight is 0.25 / 0.5 = 0.5, half way between x = 0 and x = 10.
    EXPECT_NEAR(a->gameObject()->transform().localPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Aim", "enter Hide"}));
    frames(1);
    EXPECT_FALSE(a->isInTransition(0));
    EXPECT_TRUE(a->getCurrentAnimatorStateInfo(0).isName("Hide"));
    EXPECT_NEAR(a->gameObject()->transform().localPosition().x, 10.0f, 1e-4f);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Aim", "enter Hide", "exit Aim"}));
}

// A jump is only noted when asked for; the state changes in the next frame. There is no fade, so
// the old state's exit comes before the new state's enter.
TEST_F(Animators, PlayJumpsAtTheNextPass) {
    const std::uint64_t logBefore = processLog().lastNumber();
    Animator* a = make(oneLayer(
        R"([{"name": "Idle", "loop": true, "hooks": ["EdgeHook"]}, {"name": "Dead", "hooks": ["EdgeHook"]}])"));
    frames(1);
    a->play("Dead");
    // An unknown name is logged and dropped. It must not cancel the valid jump asked for just
    // before it.
    a->play("Deda");
    EXPECT_TRUE(a->getCurrentAnimatorStateInfo(0).isName("Idle"));
    frames(1);
    EXPECT_TRUE(a->getCurrentAnimatorStateInfo(0).isName("Dead"));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Dead"}));
    EXPECT_EQ(logLinesSince(logBefore, "no state \"Deda\""), 1);
}

// Two layers show that the callback comes once per layer, in layer order, in each frame. The
// second component is disabled and must get no call at all.
TEST_F(Animators, IKGoalsAreTakenOnlyDuringTheIKPass) {
    const std::uint64_t logBefore = processLog().lastNumber();
    Animator* a = make(R"({"layers": [{"states": [{"name": "Base"}]}, {"states": [{"name": "Arms"}]}]})", "Player");
    auto* setter = a->gameObject()->addComponent<GoalSetter>();
    auto* disabled = a->gameObject()->addComponent<GoalSetter>();
    disabled->setEnabled(false);

    frames(3);
    EXPECT_EQ(setter->layers, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    EXPECT_TRUE(disabled->layers.empty());
    const IKPose& pose = a->ikPose();
    EXPECT_EQ(pose.lookAt.position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(pose.lookAt.weight, 0.7f);
    EXPECT_FLOAT_EQ(pose.lookAt.bodyWeight, 0.8f);
    // GoalSetter passes two weights, so this is the value used when the caller gives none for the
    // head.
    EXPECT_FLOAT_EQ(pose.lookAt.headWeight, 1.0f);
    EXPECT_EQ(pose.goal(AvatarIKGoal::LeftHand).position, glm::vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(pose.goal(AvatarIKGoal::LeftHand).positionWeight, 1.0f);
    EXPECT_NEAR(angle(pose.goal(AvatarIKGoal::RightHand).rotation, eulerToQuat({0, 90, 0})), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(pose.goal(AvatarIKGoal::RightHand).rotationWeight, 0.5f);
    EXPECT_FLOAT_EQ(pose.goal(AvatarIKGoal::RightFoot).positionWeight, 0.0f);  // set from update()
    // The rejected call is repeated in each of the three frames but may be logged once only, so a
    // script with this mistake doesn't fill the log.
    EXPECT_EQ(logLinesSince(logBefore, "setIKPositionWeight outside onAnimatorIK"), 1);
}

// No frame has run when these calls are made, so the defaults must be in place as soon as the
// controller is set.
TEST_F(Animators, UnknownParametersAreIgnoredAndLoggedOncePerName) {
    const std::uint64_t logBefore = processLog().lastNumber();
    Animator* a = make(
        oneLayer(R"([{"name": "Idle"}])", "[]",
                 R"([{"name": "Run", "type": "bool", "default": true}, {"name": "State", "type": "int", "default": 2},
                                    {"name": "Speed", "type": "float", "default": 1.5}])"));
    // Each name is used several times, and "Nope" and "Missing" by both a setter and a getter. One
    // log line per name shows that the message is remembered by name, not by method. Reading an
    // unknown one gives false or 0.
    for (int i = 0; i < 3; ++i) {
        a->setBool("Nope", true);
        a->setTrigger("Missing");
        a->setInteger("Run", 4);  // a bool, not an int
        EXPECT_FALSE(a->getBool("Nope"));
        EXPECT_EQ(a->getInteger("Missing"), 0);
    }
    // Still its default: setting it as an integer was refused and did not change the bool.
    EXPECT_TRUE(a->getBool("Run"));
    EXPECT_EQ(a->getInteger("State"), 2);
    EXPECT_FLOAT_EQ(a->getFloat("Speed"), 1.5f);
    EXPECT_EQ(logLinesSince(logBefore, "parameter \"Nope\""), 1);
    EXPECT_EQ(logLinesSince(logBefore, "parameter \"Missing\""), 1);
    EXPECT_EQ(logLinesSince(logBefore, "parameter \"Run\""), 1);
    frames(1);
}

// The bones are created after the controller was set, and no frame has run, so the search must see
// the hierarchy as it is now. "Head" lies three levels down; a name that isn't there gives null.
TEST_F(Animators, BonesAreFoundByNameAnywhereBelow) {
    Animator* a = make(oneLayer(R"([{"name": "Idle"}])"), "Player");
    GameObject* hips = engine.create("Hips", a->gameObject());
    GameObject* head = engine.create("Head", engine.create("Spine", hips));
    EXPECT_EQ(a->getBoneTransform("Head"), &head->transform());
    EXPECT_EQ(a->getBoneTransform("Hips"), &hips->transform());
    EXPECT_EQ(a->getBoneTransform("RightShoulder"), nullptr);
}

// Base for tests that load the Animator from a scene file. The directory holds a build list with
// "Level" from the start; load() must then write the scene before the engine can read it.
struct AnimatorScenes : Animators {
    testing::TempAssets assets;
    AnimatorScenes() {
        assets.buildList(R"(["Level"])");
        engine.scenes().setAssetDirectory(assets.dir());
    }
    // The controller is pasted in as a JSON value, so it may be an object or, with its quotes, the
    // name of a controller file. The scene uses unscaled time, so its animators also move at time
    // scale 0. A faulty controller makes this throw SceneFileError.
    void load(const std::string& controller) {
        assets.scene("Level", R"({"scene": "Level", "objects": [{"name": "Soldier",
            "components": [{"type": "Animator", "fields": {"updateMode": "unscaledTime", "controller": )" +
                                  controller + R"(}}, {"type": "EventReceiver"}],
            "children": [{"name": "Muzzle"}]}]})");
        engine.scenes().loadNow(std::string("Level"), engine);
    }
};

// Patrol lasts 0.5 seconds, so three frames are 1.5 cycles. The event at 0.25 of the cycle is
// crossed in the first and third frames, giving two calls although the time scale is 0.
TEST_F(AnimatorScenes, AControllerComesWithTheSceneAndItsCopies) {
    load(oneLayer(
        R"([{"name": "Patrol", "loop": true, "length": 0.5,
                       "hooks": [{"type": "JournalHook", "fields": {"label": "laser", "target": "./Muzzle"}}],
                       "events": [{"time": 0.25, "method": "Shout", "arg": "step"}]},
                      {"name": "Alert"}])",
        R"([{"from": "Patrol", "to": "Alert", "conditions": [{"param": "State", "op": "equals", "value": 2}]}])",
        R"([{"name": "State", "type": "int"}])"));
    GameObject* soldier = GameObject::find("Soldier");
    ASSERT_NE(soldier, nullptr);
    Time::setTimeScale(0);
    frames(3);  // one and a half cycles
    EXPECT_EQ(soldier->getComponent<EventReceiver>()->calls, (std::vector<std::string>{"Shout step", "Shout step"}));

    GameObject* copy = instantiate(*soldier, glm::vec3(0), glm::quat(1, 0, 0, 0));
    // Set on the copy alone and before its first frame. By the end of that frame the copy has
    // entered Patrol, as its hook records, and moved on to Alert; the original still has State 0
    // and stays.
    copy->getComponent<Animator>()->setInteger("State", 2);
    frames(1);
    EXPECT_TRUE(copy->getComponent<Animator>()->getCurrentAnimatorStateInfo(0).isName("Alert"));
    EXPECT_TRUE(soldier->getComponent<Animator>()->getCurrentAnimatorStateInfo(0).isName("Patrol"));
    EXPECT_EQ(journal.front(), "Soldier:laser enter Patrol -> /Soldier/Muzzle");
    // Searched for anywhere in the journal, since the test doesn't fix where the copy's entry
    // falls. The path proves that "./Muzzle" was resolved from the copy.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Soldier(Clone):laser enter Patrol -> /Soldier(Clone)/Muzzle"),
              journal.end());
}

// A controller with one fault, and a piece of text the error must contain.
struct BadController {
    const char* controller;
    const char* mustSay;
};

class BrokenControllers : public AnimatorScenes, public ::testing::WithParamInterface<BadController> {};

// The message must first say where the fault is, by object, component and field, and then what it
// is. FAIL() returns from the test, so the checks below it run only when the load threw.
TEST_P(BrokenControllers, FailTheLoadNamingTheFieldAndTheFault) {
    try {
        load(GetParam().controller);
        FAIL() << "loaded: " << GetParam().controller;
    } catch (const SceneFileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("/Soldier: Animator.controller: "), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().mustSay), std::string::npos) << message;
    }
    // A failed load must not leave the half-built object in the scene.
    EXPECT_EQ(GameObject::find("Soldier"), nullptr);
}

// Each case has one fault of its own kind: misspelt keys, values out of range, names that refer to
// nothing, key times out of order, duplicates, and values that don't suit a type. The two quoted
// strings are file names: "../Player" is refused for its characters before any file matters, while
// "Missing" is well formed but can't be read.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenControllers,
    ::testing::Values(
        BadController{R"({"layers": [{"states": [{"name": "Idle", "lenght": 1}]}]})", "unknown field \"lenght\""},
        BadController{R"({"layers": [{"states": [{"name": "Idle", "length": 0}]}]})",
                      "state \"Idle\": length must be above 0"},
        BadController{R"({"layers": [{"states": [{"name": "Idle", "curves": [{"param": "Nope", "keys": []}]}]}]})",
                      "curve \"Nope\" needs a float parameter of that name"},
        BadController{R"({"layers": [{"states": [{"name": "Idle", "bones": [{"bone": "Arm"}, {"bone": "Arm"}]}]}]})",
                      "bone \"Arm\" has two tracks"},
        BadController{R"({"layers": [{"states": [{"name": "Idle", "bones": [{"bone": "Arm", "rotation": [
                          {"time": 0.5, "value": [0, 0, 0]}, {"time": 0.2, "value": [0, 0, 0]}]}]}]}]})",
                      "bone \"Arm\": rotation track: key times must rise"},
        BadController{R"("../Player")", "controller name \"../Player\" must be letters, digits, - and _"},
        BadController{R"("Missing")", "controller \"Missing\": cannot read"},
        BadController{
            R"({"layers": [{"states": [{"name": "Idle", "hooks": [{"type": "JournalHook", "fields": {"lable": 1}}]}]}]})",
            "JournalHook.lable: unknown field"},
        BadController{R"({"layers": [{"states": [{"name": "Idle", "events": [{"time": 1.5, "method": "Fire"}]}]}]})",
                      "event time 1.5 lies outside 0..1"},
        BadController{
            R"({"layers": [{"states": [{"name": "Idle"}], "transitions": [{"from": "Idle", "to": "Rnu", "exitTime": 1}]}]})",
            "transition \"Idle\" -> \"Rnu\": unknown state \"Rnu\""},
        BadController{
            R"({"layers": [{"states": [{"name": "Idle"}, {"name": "Run"}], "transitions": [{"from": "Idle", "to": "Run"}]}]})",
            "needs conditions or an exit time"},
        BadController{R"({"parameters": [{"name": "go", "type": "trigger"}], "layers": [{"states": [{"name": "Idle"}],
                          "transitions": [{"from": "Idle", "to": "Idle", "conditions": [{"param": "go", "op": "greater"}]}]}]})",
                      "op \"greater\" does not apply to the trigger \"go\""},
        BadController{R"({"parameters": [{"name": "State", "type": "int", "default": 1.5}], "layers": []})",
                      "parameter \"State\": default 1.5 does not suit its type int"},
        BadController{R"({"layers": [{"default": "Walk", "states": [{"name": "Idle"}]}]})",
                      "default state \"Walk\" is not one of its states"}));


// A rig with an arm whose rest pose is turned about z, raised by one state and left alone by the other.
struct BoneClips : Animators {
    // Members are initialised in the order they are declared, after the base with its engine. The
    // arm hangs below the rig, so rig must stay declared before arm.
    Animator* rig = make(oneLayer(
        R"([{"name": "Raise", "length": 1, "bones": [{"bone": "Arm", "rotation": [
                {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [-80, 0, 0]}]}],
            "curves": [{"param": "Override", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]},
            {"name": "Idle", "loop": true}])",
        R"([{"from": "Raise", "to": "Idle", "conditions": [{"param": "drop"}], "duration": 0.5}])",
        R"([{"name": "drop", "type": "trigger"}, {"name": "Override", "type": "float"}])"));
    GameObject* arm = engine.create("Arm", engine.create("Shoulder", rig->gameObject()));
    // Turned before any frame runs, so that this counts as the rest pose which the tests expect
    // back.
    BoneClips() { arm->transform().setLocalEulerAngles({0, 0, 10}); }
    glm::vec3 armEuler() const { return quatToEuler(arm->transform().localRotation()); }
};

// Two frames reach 0.5, so the pitch is -80 x 0.5 = -40 and the curve gives 0.5. deltaAngle is
// used for the pitch because the same angle may also be read back as 320.
TEST_F(BoneClips, AKeyframedBoneRotationAtATimeAndTheCurveItDrives) {
    frames(2);  // half way through the clip
    EXPECT_NEAR(deltaAngle(armEuler().x, -40), 0, 0.05f);
    EXPECT_NEAR(armEuler().z, 0, 0.05f);  // the track replaces the rest rotation
    EXPECT_NEAR(rig->getFloat("Override"), 0.5f, 1e-5f);
}

TEST_F(BoneClips, ABoneTheNextStateLeavesAloneFadesBackToItsRestPose) {
    frames(2);
    rig->setTrigger("drop");
    frames(2);  // the fade starts at 0.75 and is half way at the clip's end
    EXPECT_NEAR(angle(arm->transform().localRotation(),
                      slerp(eulerToQuat({-80, 0, 0}), eulerToQuat({0, 0, 10}), 0.5f)),
                0, 0.1f);
    // The first of these frames completes the fade and the second plays Idle alone, so the arm
    // must be back at its rest rotation and not left at the last blend.
    frames(2);
    EXPECT_NEAR(angle(arm->transform().localRotation(), eulerToQuat({0, 0, 10})), 0, 0.05f);
}

// The sampled pose no longer changes here, so an animator that writes bones only when the sample
// differs would miss the outside change. It must also notice that the transform itself was moved.
TEST_F(BoneClips, AClipHeldAtItsEndPutsBackABoneSomethingElseTurned) {
    frames(5);  // past the end of the clip, which holds its last key
    EXPECT_NEAR(angle(arm->transform().localRotation(), eulerToQuat({-80, 0, 0})), 0, 0.05f);
    arm->transform().setLocalEulerAngles({0, 45, 0});
    frames(1);
    EXPECT_NEAR(angle(arm->transform().localRotation(), eulerToQuat({-80, 0, 0})), 0, 0.05f);
}

// At the wrap the clip time goes from 0.75 back to 0. A key search that only moves forward from
// where it last stood would stay on the last segment, so the uneven keys here would give wrong
// angles in the second cycle.
TEST_F(Animators, ALoopingBoneClipFindsItsKeysAgainAfterEachWrap) {
    Animator* a = make(oneLayer(R"([{"name": "Swing", "loop": true, "length": 1, "bones": [{"bone": "Arm", "rotation": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [-60, 0, 0]}, {"time": 1, "value": [0, 0, 0]}]}]}])"));
    GameObject* arm = engine.create("Arm", a->gameObject());
    // Clip times 0.25, 0.5, 0.75, 0 (wrapped), 0.25, 0.5.
    for (float pitch : {-37.5f, -50.0f, -25.0f, 0.0f, -37.5f, -50.0f}) {
        frames(1);
        EXPECT_NEAR(angle(arm->transform().localRotation(), eulerToQuat({pitch, 0, 0})), 0, 0.05f) << pitch;
    }
}

// Gives a value made of floats as its 32-bit words: three for a vec3, four for a quat, one for a
// float. Comparing these tells +0 from -0 and catches a difference in the last bit, which == on
// floats or a tolerance would hide.
template <class V>
auto bitsOf(const V& v) {
    return std::bit_cast<std::array<std::uint32_t, sizeof(V) / 4>>(v);
}

// Tracks whose keys all hold one value are sampled once, not per frame: the
// bones must still sit, to the bit, where sampling the keys at that time puts
// them (before, between and after the keys), also when a key holds -0, which
// the mix between keys turns into +0.
TEST_F(Animators, BoneTracksHoldingOneValuePoseTheBonesAsSamplingTheirKeysDoes) {
    Animator* a = make(oneLayer(R"([{"name": "Hold", "length": 1, "bones": [
        {"bone": "Held", "position": [{"time": 0, "value": [0.1, 0.2, 0.3]}, {"time": 0.6, "value": [0.1, 0.2, 0.3]}],
                         "rotation": [{"time": 0.2, "value": [10, 20, 30]}, {"time": 1, "value": [10, 20, 30]}]},
        {"bone": "Signed", "position": [{"time": 0, "value": [-0.0, 1, 0]}, {"time": 1, "value": [-0.0, 1, 0]}],
                           "rotation": [{"time": 0, "value": [-0.0, 45, -0.0]}, {"time": 1, "value": [-0.0, 45, -0.0]}]}]}])"));
    GameObject* held = engine.create("Held", a->gameObject());
    GameObject* signedZero = engine.create("Signed", a->gameObject());
    // Read back from the controller, so the expected values come from the very floats the animator
    // uses and not from a second parsing of the text.
    const std::vector<BoneTrackData>& tracks = a->controller->state(0, 0).bones;
    // For Held's rotation, with keys at 0.2 and 1, 0.1 lies before the first key; for its
    // position, with keys at 0 and 0.6, 0.8 lies after the last. The other times fall between
    // keys.
    for (float t : {0.1f, 0.35f, 0.8f}) {
        // The clip is one second long, so the distance to the wanted time is also the step in
        // seconds. Rounding may land a bit beside it, so t is read back before sampling; otherwise
        // the bits could differ for no real reason.
        frames(1, t - a->getCurrentAnimatorStateInfo(0).normalizedTime);
        t = a->getCurrentAnimatorStateInfo(0).normalizedTime;
        for (std::size_t k = 0; k < tracks.size(); ++k) {
            // Relies on the objects standing in the same order as the "bones" entries in the
            // controller.
            const Transform& bone = (k == 0 ? held : signedZero)->transform();
            KeyCursor cursor = 0;
            const glm::vec3 position = *sampleTrack(tracks[k].position, t, cursor);
            // The cursor goes back to 0 because the rotation track has keys of its own.
            // Dereferencing the samples is fine as both bones have both tracks.
            const glm::quat rotation = glm::normalize(eulerToQuat(*sampleTrack(tracks[k].rotation, t, cursor = 0)));
            EXPECT_EQ(bitsOf(bone.localPosition()), bitsOf(position)) << tracks[k].bone << " at " << t;
            EXPECT_EQ(bitsOf(bone.localRotation()), bitsOf(rotation)) << tracks[k].bone << " at " << t;
        }
    }
}

// Frames that resample only the moving tracks lay those slots again through
// every layer: a later layer's held pose still wins over an earlier one's swing.
TEST_F(Animators, ALaterLayerHoldingABoneOverridesAnEarlierLayerSwingingItEveryFrame) {
    const std::string swing = R"({"bone": "Arm", "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [-80, 0, 0]}]})";
    // Both layers pose the arm, and layer 0's would be at -20, -40 and -60 degrees in these
    // frames. The leg is posed by layer 0 alone and shows that this layer really is sampled anew
    // while the arm stays with layer 1.
    Animator* a = make(R"({"parameters": [], "layers": [
        {"states": [{"name": "Swing", "loop": true, "bones": [)" + swing + R"(,
            {"bone": "Leg", "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [40, 0, 0]}]}]}]},
        {"states": [{"name": "Hold", "loop": true, "bones": [
            {"bone": "Arm", "rotation": [{"time": 0, "value": [0, 30, 0]}, {"time": 1, "value": [0, 30, 0]}]}]}]}]})");
    GameObject* arm = engine.create("Arm", a->gameObject());
    GameObject* leg = engine.create("Leg", a->gameObject());
    // The leg's pitch rises by 40 x 0.25 = 10 degrees per frame.
    for (float legPitch : {10.0f, 20.0f, 30.0f}) {
        frames(1);
        EXPECT_NEAR(angle(arm->transform().localRotation(), eulerToQuat({0, 30, 0})), 0, 0.01f) << legPitch;
        EXPECT_NEAR(angle(leg->transform().localRotation(), eulerToQuat({legPitch, 0, 0})), 0, 0.05f) << legPitch;
    }
}

// Reaches for a goal with the right hand and looks at a point, as an aiming script does.
class Reacher : public Component {
public:
    // Within reach of the arm the tests build: about 0.4 from a shoulder at (0.2, 1.5, 0), with
    // bones of 0.3 and 0.25. A goal farther than 0.55 away could not be met and the distance check
    // would fail.
    glm::vec3 goal{0.2f, 1.45f, 0.4f};
    // At 0 the goals are still set each pass but should have no effect, which lets a test switch
    // the reach off without disabling the component.
    float weight = 1;
    void onAnimatorIK(int) override {
        Animator* a = getComponent<Animator>();
        a->setIKPosition(AvatarIKGoal::RightHand, goal);
        a->setIKPositionWeight(AvatarIKGoal::RightHand, weight);
        // Level with a neck at height 1.5 and straight along +x, so the expected look direction is
        // exactly (1, 0, 0).
        a->setLookAtPosition({5, 1.5f, 0});
        a->setLookAtWeight(weight, 0, 1, 0, 0);
    }
};
HP_COMPONENT(Reacher);

// Idle animates no bone at all, so nothing in a clip would overwrite what the IK pass did. The
// animator itself has to put the bones back before the next pass, or the poses would build up
// frame after frame.
TEST_F(Animators, TheIKPassMovesTheHumanoidBonesAndTheNextFrameStartsFromTheClips) {
    Animator* a = make(oneLayer(R"([{"name": "Idle", "loop": true}])"));
    GameObject* body = a->gameObject();
    GameObject* upper = engine.create("RightUpperArm", body);
    GameObject* lower = engine.create("RightLowerArm", upper);
    GameObject* hand = engine.create("RightHand", lower);
    GameObject* head = engine.create("Head", engine.create("Neck", body));
    upper->transform().setLocalPosition({0.2f, 1.5f, 0});
    lower->transform().setLocalPosition({0, -0.3f, 0});
    hand->transform().setLocalPosition({0, -0.25f, 0});
    head->parent()->transform().setLocalPosition({0, 1.5f, 0});
    auto* reacher = body->addComponent<Reacher>();

    frames(1);
    EXPECT_LT(glm::length(hand->transform().position() - reacher->goal), 1e-3f);
    EXPECT_NEAR(angle(head->transform().forward(), glm::vec3(1, 0, 0)), 0, 1.0f);
    // With no pull the arm hangs straight down again: 1.5 - 0.3 - 0.25 = 0.95 is the hand's
    // height, and the head looks along +z.
    reacher->weight = 0;
    frames(1);
    EXPECT_LT(glm::length(hand->transform().position() - glm::vec3(0.2f, 0.95f, 0)), 1e-4f);
    EXPECT_NEAR(angle(head->transform().forward(), glm::vec3(0, 0, 1)), 0, 0.01f);
}

// A layer's pose as one frame of the animator should leave it, worked out from
// the controller's keys alone: every bone at its rest pose, then each layer's
// playing state (and the one fading in) sampled at this frame's clip times.
struct ReferencePose {
    // Held by reference, so the controller must outlive this object.
    const AnimatorController& controller;
    // Must be filled before the first frame, while the bones still stand where they were put. at()
    // expects to find every bone it is asked for here.
    std::vector<std::pair<std::string, Animators::BonePose>> rest;

    // An empty value means that the state has no such track, so what lies below it shows through.
    // That differs from a track that holds zero.
    struct Part {
        std::optional<glm::vec3> position;
        std::optional<glm::quat> rotation;
    };

    Part sample(int layer, const AnimatorStateInfo& info, const std::string& bone) const {
        const StateData& state = controller.state(layer, controller.stateIndex(layer, info.name));
        // A looping state keeps the fraction, so 1.3 becomes 0.3; one that doesn't loop stops at 1
        // and so holds its last keys.
        const float t = info.loop ? info.normalizedTime - std::floor(info.normalizedTime) : std::min(info.normalizedTime, 1.0f);
        Part part;
        // A state has at most one track per bone, since a controller with two is refused, so a
        // match is never overwritten by a later one.
        for (const BoneTrackData& track : state.bones) {
            if (track.bone != bone) continue;
            KeyCursor cursor = 0;
            part.position = sampleTrack(track.position, t, cursor);
            // Starts from the first key again, because the cursor was moved by the position track.
            // Each sample is a fresh search, so nothing is carried over from frame to frame.
            const std::optional<glm::vec3> euler = sampleTrack(track.rotation, t, cursor = 0);
            if (euler) part.rotation = eulerToQuat(*euler);
        }
        return part;
    }

    // blends[layer]: the weight of the state fading in, 0 when none does.
    Animators::BonePose at(Animator& a, const std::string& bone, const std::vector<float>& blends) const {
        Animators::BonePose pose = std::find_if(rest.begin(), rest.end(), [&](const auto& r) { return r.first == bone; })->second;
        // Layers are laid in order over the pose so far, so a later layer wins for the bones it
        // animates and leaves the others as they are.
        for (int layer = 0; layer < controller.layerCount(); ++layer) {
            const Part from = sample(layer, a.getCurrentAnimatorStateInfo(layer), bone);
            const float w = blends[layer];
            // At weight 0, also in the first frame of a fade, the current state's values are taken
            // as they are. Sending them through slerp or lerp could change the last bits and break
            // the exact comparison.
            if (w <= 0) {
                if (from.rotation) pose.rotation = *from.rotation;
                if (from.position) pose.position = *from.position;
                continue;
            }
            const Part to = sample(layer, a.getNextAnimatorStateInfo(layer), bone);
            // Neither state touches the bone, so it is left alone: blending a value with itself
            // might not give back the same bits.
            if (!from.rotation && !to.rotation && !from.position && !to.position) continue;
            // Stands in for the state that has no rotation track: the pose from the layers below,
            // or the rest pose if there is none. A leg that Walk moves and Stop doesn't thus fades
            // back to rest.
            const glm::quat base = glm::normalize(pose.rotation);
            pose.rotation = slerp(from.rotation.value_or(base), to.rotation.value_or(base), w);
            pose.position = lerp(from.position.value_or(pose.position), to.position.value_or(pose.position), w);
        }
        pose.rotation = glm::normalize(pose.rotation);  // as the transform keeps it
        return pose;
    }
};

// Equal bits, but for the sign of a zero, which an equal value written again leaves as it was.
template <class V>
bool sameBitsUpToZeroSign(const V& a, const V& b) {
    // Works component by component, so a zero of either sign is let through in one place while the
    // other components must still match exactly.
    for (int i = 0; i < V::length(); ++i)
        if (bitsOf(a[i]) != bitsOf(b[i]) && !(a[i] == 0 && b[i] == 0)) return false;
    return true;
}

// Bones are written only where their pose or their transform changed: every
// frame must still leave each bone exactly where a full resample of every
// layer puts it, through loops, a cross-fade, a clip held at its end, a jump,
// bones other code turned (also while nothing plays) and bones the IK pass
// moved, including one that no state animates.
TEST_F(Animators, BonePosesMatchAFullResampleOfEveryLayerFrameByFrame) {
    const std::string swing = R"({"bone": "RightUpperArm", "rotation": [{"time": 0, "value": [0, 0, 0]},
        {"time": 0.5, "value": [-60, 10, 0]}, {"time": 1, "value": [0, 0, 0]}],
        "position": [{"time": 0, "value": [0.2, 1.5, 0]}, {"time": 1, "value": [0.2, 1.5, 0]}]})";
    const std::string stride = R"({"bone": "LeftUpperLeg", "rotation": [{"time": 0, "value": [20, 0, 0]},
        {"time": 1, "value": [-20, 0, 5]}], "position": [{"time": 0, "value": [-0.1, 1, 0]}, {"time": 1, "value": [-0.1, 0.9, 0.05]}]})";
    // Has no position track, unlike the Walk track for the same bone, so the fade has to blend a
    // position that only one side supplies.
    const std::string raise = R"({"bone": "RightUpperArm", "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [-90, 0, 0]}]})";
    const std::string nod = R"({"bone": "Head", "rotation": [{"time": 0, "value": [0, -30, 0]}, {"time": 1, "value": [0, 30, 0]}]})";
    // Both keys are equal, so this track never moves, while "nod" in the same state does. The two
    // kinds of track are thus mixed in one layer.
    const std::string bend = R"({"bone": "RightLowerArm", "rotation": [{"time": 0, "value": [-15, 0, 0]}, {"time": 1, "value": [-15, 0, 0]}]})";
    Animator* a = make(R"({"parameters": [{"name": "stop", "type": "bool"}], "layers": [
        {"states": [{"name": "Walk", "loop": true, "length": 1, "bones": [)" + swing + "," + stride + R"(]},
                    {"name": "Stop", "length": 0.5, "bones": [)" + raise + R"(]}],
         "transitions": [{"from": "Walk", "to": "Stop", "conditions": [{"param": "stop", "op": "true"}], "duration": 0.3},
                         {"from": "Stop", "to": "Walk", "conditions": [{"param": "stop", "op": "false"}]}]},
        {"states": [{"name": "Look", "loop": true, "length": 0.7, "bones": [)" + nod + "," + bend + R"(]}]}]})");
    GameObject* body = a->gameObject();
    GameObject* upper = engine.create("RightUpperArm", body);
    GameObject* lower = engine.create("RightLowerArm", upper);
    GameObject* hand = engine.create("RightHand", lower);
    GameObject* leg = engine.create("LeftUpperLeg", body);
    GameObject* head = engine.create("Head", engine.create("Neck", body));
    upper->transform().setLocalPosition({0.2f, 1.5f, 0});
    lower->transform().setLocalPosition({0, -0.3f, 0});
    hand->transform().setLocalPosition({0, -0.25f, 0});
    // No state animates the hand, so this turn must survive the whole run and come back after the
    // IK pass has moved it.
    hand->transform().setLocalEulerAngles({5, 0, 10});
    leg->transform().setLocalEulerAngles({0, 0, 3});
    head->parent()->transform().setLocalPosition({0, 1.5f, 0});
    auto* reacher = body->addComponent<Reacher>();
    reacher->setEnabled(false);

    const std::vector<GameObject*> bones{upper, lower, hand, leg, head};
    // Taken after the bones were placed and before the first frame; later the transforms would
    // hold animated poses.
    ReferencePose reference{*a->controller, {}};
    for (GameObject* bone : bones)
        reference.rest.push_back({bone->name, {bone->transform().localPosition(), bone->transform().localRotation()}});

    // Doesn't divide the clip lengths or the 0.3 second fade evenly, so wraps and the fade's end
    // fall inside frames and not on their edges.
    const float dt = 0.13f;
    std::vector<float> elapsed(2, -1);  // of each layer's cross-fade, -1 when none runs
    for (int frame = 0; frame < 40; ++frame) {
        // The fade into Stop has a duration, but the way back at frame 28 has none, so the run
        // covers a cross-fade and a jump. Stop's 0.5 seconds are over after four frames, so it is
        // held well before frame 18.
        if (frame == 10) a->setBool("stop", true);
        if (frame == 28) a->setBool("stop", false);
        if (frame == 6 || frame == 20) upper->transform().setLocalEulerAngles({0, 45, 0});  // playing, then held
        // Stop doesn't animate the leg, so this outside change has to be undone towards the rest
        // pose and not towards a sampled key.
        if (frame == 22) leg->transform().setLocalPosition({1, 2, 3});
        // One IK frame falls in Walk and one in the held Stop. The frames after them, 5 and 19,
        // check that the moved bones are put back.
        const bool ik = frame == 4 || frame == 18;
        reacher->setEnabled(ik);
        frames(1, dt);

        std::vector<float> blends(2, 0);
        for (int layer = 0; layer < 2; ++layer) {
            if (!a->isInTransition(layer)) {
                elapsed[layer] = -1;
                continue;
            }
            // The first frame of a fade counts as 0. The time is then added up step by step, as a
            // product of dt and the frame count could round differently and the poses must match
            // to the bit.
            elapsed[layer] = elapsed[layer] < 0 ? 0 : elapsed[layer] + dt;
            blends[layer] = std::min(1.0f, elapsed[layer] / 0.3f);
        }
        // Comes after the fade times are updated, so that a skipped comparison would not put them
        // out of step.
        if (ik) continue;  // the IK pass moved the arm and the head after the pose was written
        for (GameObject* bone : bones) {
            const Animators::BonePose expected = reference.at(*a, bone->name, blends);
            EXPECT_TRUE(sameBitsUpToZeroSign(bone->transform().localPosition(), expected.position)) << bone->name << " frame " << frame;
            EXPECT_TRUE(sameBitsUpToZeroSign(bone->transform().localRotation(), expected.rotation)) << bone->name << " frame " << frame;
        }
    }
    EXPECT_TRUE(a->getCurrentAnimatorStateInfo(0).isName("Walk"));
}

// The known hook beside the unknown one must still run, so the journal has its enter. One log line
// after two frames shows that the message isn't repeated per frame.
TEST_F(AnimatorScenes, AnUnknownHookTypeIsLoggedAndItsStatePlaysWithoutIt) {
    const std::uint64_t logBefore = processLog().lastNumber();
    load(oneLayer(R"([{"name": "Idle", "loop": true, "hooks": ["NotYetWritten", "EdgeHook"]}])"));
    frames(2);
    EXPECT_EQ(logLinesSince(logBefore, "unknown state hook \"NotYetWritten\" plays as nothing"), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle"}));
    // Reading the field back must still give the unknown name, so that saving the scene doesn't
    // lose the hook.
    const Json saved = typeOf<Animator>().findField("controller")->get(GameObject::find("Soldier")->getComponent<Animator>());
    EXPECT_EQ(saved["layers"][0]["states"][0]["hooks"][0], "NotYetWritten");
}

TEST_F(AnimatorScenes, AnimatorsNamingOneControllerFileShareIt) {
    std::filesystem::create_directories(assets.dir() / "controllers");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the load reads it.
    std::ofstream(assets.dir() / "controllers" / "Shared.json") << oneLayer(R"([{"name": "Idle", "loop": true}])");
    // The inner quotes belong to the text: the controller field gets a JSON string, which is taken
    // as a file name, and not an object.
    load(R"("Shared")");
    GameObject* soldier = GameObject::find("Soldier");
    GameObject* copy = instantiate(*soldier, glm::vec3(0), glm::quat(1, 0, 0, 0));
    const auto& first = soldier->getComponent<Animator>()->controller;
    // Compares the handles, not the contents, so two equal controllers read separately would fail
    // here.
    EXPECT_EQ(first, copy->getComponent<Animator>()->controller);
    // The field gives back the name and not the controller's contents, so saving keeps the
    // reference to the shared file.
    EXPECT_EQ(typeOf<Animator>().findField("controller")->get(copy->getComponent<Animator>()), "Shared");
    frames(1);
    EXPECT_TRUE(copy->getComponent<Animator>()->getCurrentAnimatorStateInfo(0).isName("Idle"));
}

}  // namespace
}  // namespace hp
