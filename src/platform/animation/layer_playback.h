#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_state_info.h"
#include "platform/animation/keyframes.h"
#include "platform/animation/log_once.h"
#include "platform/animation/state_machine_behaviour.h"
#include "platform/object.h"

namespace hp {

class Animator;
class AnimatorParameters;

// A bone's local pose as one state has it; empty parts the state leaves alone.
struct BoneSample {
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
};

// What one layer does to the animated object this frame. Bones go by the
// controller's bone slots: `current` as the playing state poses them, `next`
// as the state fading in does, mixed by `blend` (0 when nothing fades in).
// The slots whose samples may differ from the last step's: all of them when
// `allSlotsChanged`, else those in `changedSlots`.
struct LayerPose {
    float forwardDistance = 0;
    std::optional<glm::vec3> localPosition;
    std::optional<glm::quat> localRotation;
    float blend = 0;
    std::vector<BoneSample> current;
    std::vector<BoneSample> next;
    bool allSlotsChanged = true;
    std::vector<int> changedSlots;
};

// What a layer reaches while it plays.
struct PlaybackContext {
    Animator& animator;
    AnimatorParameters& parameters;
    LogOnce& log;
    Ref<Animator> self;
    const AnimatorController* controller;  // the one the pass started with

    // Whether the animator may still be touched after a hook or an event ran:
    // it lives, is enabled on an active object and plays the same controller.
    bool alive() const;
};

// The state machine of one layer on one animator: the current state and its
// time, a running cross-fade, and this animator's hook instances per state.
class LayerPlayback {
public:
    LayerPlayback(const AnimatorController& controller, int layer);

    // One frame of dt animator seconds. False when a callback stopped the
    // animator; nothing of it may be touched then.
    bool step(const PlaybackContext& ctx, float dt);
    // What the last step did to the object. Kept from frame to frame, so a
    // pass allocates nothing and a state that stands still is not sampled again.
    const LayerPose& pose() const { return pose_; }
    void requestPlay(int state) { pendingPlay_ = state; }  // done at the next step

    AnimatorStateInfo currentInfo() const { return info(current_); }
    AnimatorStateInfo nextInfo() const { return info(next_); }
    bool inTransition() const { return next_.state >= 0; }
    // This animator's instance of hook `index` of state `state`.
    StateMachineBehaviour* hook(int state, std::size_t index) const { return hooks_[state][index].get(); }

private:
    struct Playing {
        int state = -1;
        float time = 0;  // normalised, unwrapped
        float from = 0;  // time before this frame's advance
        bool enterDue = true;
    };
    using Hook = void (StateMachineBehaviour::*)(Animator&, const AnimatorStateInfo&, int);
    // Where each track of a state last found its key.
    struct TrackCursors {
        KeyCursor position = 0;
        KeyCursor rotation = 0;
        std::vector<std::pair<KeyCursor, KeyCursor>> bones;  // position, rotation by bone track
        std::vector<KeyCursor> curves;
    };
    // The last Euler angles of a bone track turned into a rotation, compared by their bits.
    struct LastTurn {
        glm::vec3 angles{0.0f};
        glm::quat turn{1, 0, 0, 0};
        bool known = false;
        glm::quat of(glm::vec3 euler);
    };

    const StateData& stateOf(const Playing& p) const { return controller_->state(layer_, p.state); }
    AnimatorStateInfo info(const Playing& p) const;
    void advance(Playing& p, float dt) const;
    float blendWeight() const;
    float forwardDistance(const Playing& p) const;
    void sampleTracks();
    void sampleObjectTracks(float w);
    void sampleBones(const Playing& p, std::vector<BoneSample>& out);
    void sampleMovingBones(const Playing& p, std::vector<BoneSample>& out, std::vector<int>* slots);
    float clipTime(const Playing& p) const;
    void driveCurves(AnimatorParameters& parameters);
    std::optional<glm::vec3> sample(const Playing& p, bool rotation);
    std::pair<int, int> cycles(const Playing& p) const;
    bool passed(const Playing& p, int k, float at) const;
    bool passedInSomeCycle(const Playing& p, float at) const;
    const StateTransition* chooseTransition(const AnimatorParameters& parameters) const;
    bool exitTimeReached(const StateTransition& t) const;

    bool callHooks(const PlaybackContext& ctx, Playing p, Hook hook) const;
    bool enterIfDue(const PlaybackContext& ctx, Playing& p);
    bool exitIfEntered(const PlaybackContext& ctx, const Playing& p) const;
    bool fireEvents(const PlaybackContext& ctx, const Playing& p) const;
    bool jumpTo(const PlaybackContext& ctx, int state);
    bool takeTransition(const PlaybackContext& ctx);
    bool finishBlendWhenDone(const PlaybackContext& ctx);

    const AnimatorController* controller_;
    int layer_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> hooks_;  // by state
    std::vector<TrackCursors> cursors_;                                       // by state
    std::vector<std::vector<LastTurn>> turns_;                                // by state, by bone track
    LayerPose pose_;
    // The clips and times pose_ was sampled at: the same ones give the same pose.
    struct SampledAt {
        int current = -1;
        float currentTime = 0;
        int next = -1;
        float nextTime = 0;
        float blend = 0;
        bool operator==(const SampledAt&) const = default;
    };
    std::optional<SampledAt> sampledAt_;
    Playing current_;
    Playing next_;  // the state being faded in, if any
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
    int pendingPlay_ = -1;
};

}  // namespace hp
