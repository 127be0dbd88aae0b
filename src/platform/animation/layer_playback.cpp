/*
 * Plays one layer of an animator controller: a step advances the current state and the one fading
 * in, fires clip events, takes or finishes a transition, runs hooks, drives parameters from curves
 * and samples the pose. Two Playing records carry the progress, and a negative state marks an
 * empty one. Events and hooks may stop the animator, so the methods that run them return false
 * then, and their callers return at once without touching members again. Cursors, remembered turns
 * and the last sampled times save work between frames.
 */
#include "platform/animation/layer_playback.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/animation/animation_event.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_parameters.h"
#include "platform/animation/keyframes.h"
#include "platform/animation/state_hook_registry.h"
#include "platform/game_math.h"

namespace hp {
namespace {

// A value that only one side has is used whole, without weighting; mix runs only when both are
// present.
template <class T, class Mix>
std::optional<T> mixed(const std::optional<T>& a, const std::optional<T>& b, Mix mix) {
    if (a && b) return mix(*a, *b);
    return a ? a : b;
}

}  // namespace

LayerPlayback::LayerPlayback(const AnimatorController& controller, int layer)
    : controller_(&controller), layer_(layer) {
    hooks_.resize(controller.stateCount(layer));
    cursors_.resize(controller.stateCount(layer));
    for (int s = 0; s < controller.stateCount(layer); ++s) {
        const StateData& state = controller.state(layer, s);
        for (const HookData& h : state.hooks)
            if (h.type) hooks_[s].push_back(h.type->clone(*h.prototype, Remap{}));
        cursors_[s].bones.resize(state.bones.size());
        // Appended in state order, so turns_ is indexed by state like the vectors resized above.
        turns_.emplace_back(state.bones.size());
        cursors_[s].curves.resize(state.curves.size());
    }
    // No hook runs here: enterDue starts true, so the default state's onStateEnter waits for the
    // first step.
    current_.state = controller.defaultState(layer);
}

bool LayerPlayback::step(const PlaybackContext& ctx, float dt) {
    // The request is cleared before the jump runs hooks, so a play requested by one of those hooks
    // is kept for the next step.
    if (pendingPlay_ >= 0 && !jumpTo(ctx, std::exchange(pendingPlay_, -1))) return false;
    if (!enterIfDue(ctx, current_) || !enterIfDue(ctx, next_)) return false;
    advance(current_, dt);
    if (inTransition()) {
        advance(next_, dt);
        blendElapsed_ += dt;
    }
    // Taken before any transition below, so the distance belongs to the states that were just
    // advanced. With nothing fading in, the weight is 0 and only the current state counts.
    pose_.forwardDistance = lerpUnclamped(forwardDistance(current_), forwardDistance(next_), blendWeight());
    if (!fireEvents(ctx, current_) || !fireEvents(ctx, next_)) return false;
    // A step either finishes a blend or looks for a transition, not both: while a blend runs no
    // other transition is taken, and after it ends the next one waits for a later step.
    if (!(inTransition() ? finishBlendWhenDone(ctx) : takeTransition(ctx))) return false;
    // Runs after the transition, so a state entered in this step also gets its first update in it,
    // while a state that was just left gets none.
    if (!callHooks(ctx, current_, &StateMachineBehaviour::onStateUpdate) ||
        !callHooks(ctx, next_, &StateMachineBehaviour::onStateUpdate))
        return false;
    // Curves write parameters after the transitions were chosen, so their values first count for
    // conditions in the next step.
    driveCurves(ctx.parameters);
    sampleTracks();
    return true;
}

AnimatorStateInfo LayerPlayback::info(const Playing& p) const {
    if (p.state < 0) return {};
    const StateData& s = stateOf(p);
    return AnimatorStateInfo{s.name, p.time, s.length, s.speed, s.loop};
}

void LayerPlayback::advance(Playing& p, float dt) const {
    if (p.state < 0) return;
    p.from = p.time;
    // Time counts clip lengths, not seconds: dt 0.5 at speed 1 in a clip of length 2 adds 0.25. It
    // is not wrapped, which lets events and exit times tell cycles apart.
    p.time += dt * stateOf(p).speed / stateOf(p).length;
}

float LayerPlayback::blendWeight() const {
    // blendDuration_ is above zero during a transition, because takeTransition sends durations of
    // zero or less to jumpTo.
    return inTransition() ? std::min(1.0f, blendElapsed_ / blendDuration_) : 0.0f;
}

// A clip that does not loop stops moving the object at its end.
float LayerPlayback::forwardDistance(const Playing& p) const {
    if (p.state < 0) return 0;
    const StateData& s = stateOf(p);
    // Without looping, going from 0.9 to 1.2 counts as 0.1 played; with forwardSpeed 2 and length
    // 3 that moves 0.6.
    const float played = s.loop ? p.time - p.from : std::min(p.time, 1.0f) - std::min(p.from, 1.0f);
    return s.forwardSpeed * played * s.length;
}

float LayerPlayback::clipTime(const Playing& p) const {
    // A looping time of 2.25 samples at 0.25; a clip that does not loop holds its end at 1.
    return stateOf(p).loop ? p.time - std::floor(p.time) : std::min(p.time, 1.0f);
}

std::optional<glm::vec3> LayerPlayback::sample(const Playing& p, bool rotation) {
    if (p.state < 0) return std::nullopt;
    const TrackData& tracks = stateOf(p).tracks;
    const std::vector<Keyframe>& keys = rotation ? tracks.rotation : tracks.position;
    if (keys.empty()) return std::nullopt;
    TrackCursors& cursors = cursors_[p.state];
    return sampleTrack(keys, clipTime(p), rotation ? cursors.rotation : cursors.position);
}

// Parts that hold one value were sampled once with the controller.
void LayerPlayback::sampleBones(const Playing& p, std::vector<BoneSample>& out) {
    // Clearing before the resize empties each slot, so no sample of an earlier state survives,
    // while the vector keeps its storage.
    out.clear();
    if (p.state < 0) return;
    const std::vector<BoneTrack>& tracks = controller_->boneTracks(layer_, p.state);
    if (tracks.empty()) return;
    out.resize(controller_->boneNames().size());
    for (const BoneTrack& track : tracks) {
        out[track.slot].position = track.heldPosition;
        out[track.slot].rotation = track.heldRotation;
    }
    sampleMovingBones(p, out, nullptr);
}

// The same state sampled again: only its moving parts change, in `slots` when given.
void LayerPlayback::sampleMovingBones(const Playing& p, std::vector<BoneSample>& out, std::vector<int>* slots) {
    // out must already hold this state's full sample from sampleBones, since only moving parts are
    // written here.
    if (p.state < 0) return;
    const std::vector<int>& moving = controller_->movingBoneTracks(layer_, p.state);
    if (moving.empty()) return;
    const std::vector<BoneTrackData>& data = stateOf(p).bones;
    const std::vector<BoneTrack>& tracks = controller_->boneTracks(layer_, p.state);
    const float t = clipTime(p);
    std::vector<std::pair<KeyCursor, KeyCursor>>& cursors = cursors_[p.state].bones;
    for (int k : moving) {
        const BoneTrack& track = tracks[k];
        BoneSample& bone = out[track.slot];
        if (track.positionMoves) bone.position = sampleTrack(data[k].position, t, cursors[k].first);
        // The dereference relies on rotationMoves being set only for tracks that have rotation
        // keys.
        if (track.rotationMoves)
            bone.rotation = turns_[p.state][k].of(*sampleTrack(data[k].rotation, t, cursors[k].second));
        if (slots) slots->push_back(track.slot);
    }
}

// A track often holds a pose for a while: the same angles give the same turn.
glm::quat LayerPlayback::LastTurn::of(glm::vec3 euler) {
    // Comparing bits may treat 0 and -0 as different, which costs one extra conversion but gives
    // no wrong turn.
    if (std::memcmp(&euler, &angles, sizeof euler) != 0 || !known) {
        angles = euler;
        turn = eulerToQuat(euler);
        known = true;
    }
    return turn;
}

// The state fading in takes over each curve it shares with the one fading out.
void LayerPlayback::driveCurves(AnimatorParameters& parameters) {
    // The order matters: the current state writes at full weight, then the next one blends over
    // it. Values 0.2 and 0.8 at weight 0.25 give 0.35. A curve that only the next state has blends
    // from what the parameter already holds.
    for (const Playing* p : {&current_, &next_}) {
        if (p->state < 0) continue;
        const std::vector<ParameterCurveData>& curves = stateOf(*p).curves;
        if (curves.empty()) continue;
        for (std::size_t k = 0; k < curves.size(); ++k) {
            const int index = controller_->curveParameter(layer_, p->state, static_cast<int>(k));
            const std::optional<float> value = sampleCurve(curves[k].keys, clipTime(*p), cursors_[p->state].curves[k]);
            if (!value) continue;
            const float w = p == &next_ ? blendWeight() : 1.0f;
            parameters.setNumber(index, lerp(parameters.number(index), *value, w));
        }
    }
}

void LayerPlayback::sampleTracks() {
    const float w = blendWeight();
    const auto timeOf = [&](const Playing& p) { return p.state < 0 ? 0.0f : clipTime(p); };
    const SampledAt at{current_.state, timeOf(current_), next_.state, timeOf(next_), w};
    const std::optional<SampledAt> last = std::exchange(sampledAt_, at);
    // Both change marks are reset before the early return, so an unchanged pose reports no changed
    // slots.
    pose_.allSlotsChanged = false;
    pose_.changedSlots.clear();
    if (last == at) return;
    sampleObjectTracks(w);
    pose_.blend = w;
    // When the same state plays alone in both steps, its held parts are already in pose_.current.
    // A blend, or the step after one, needs both sides sampled in full.
    if (last && last->current == at.current && last->next < 0 && at.next < 0)
        return sampleMovingBones(current_, pose_.current, &pose_.changedSlots);
    pose_.allSlotsChanged = true;
    sampleBones(current_, pose_.current);
    sampleBones(next_, pose_.next);
}

// Most states leave the animated object itself alone.
void LayerPlayback::sampleObjectTracks(float w) {
    const auto moves = [&](const Playing& p) {
        return p.state >= 0 && !(stateOf(p).tracks.position.empty() && stateOf(p).tracks.rotation.empty());
    };
    if (!moves(current_) && !moves(next_)) {
        pose_.localPosition.reset();
        pose_.localRotation.reset();
        return;
    }
    pose_.localPosition =
        mixed(sample(current_, false), sample(next_, false), [w](glm::vec3 a, glm::vec3 b) { return lerp(a, b, w); });
    // Euler angles become quaternions before mixing, so the blend follows the turn between the two
    // rotations rather than mixing separate angles.
    const auto turn = [](const std::optional<glm::vec3>& euler) -> std::optional<glm::quat> {
        if (!euler) return std::nullopt;
        return eulerToQuat(*euler);
    };
    pose_.localRotation = mixed(turn(sample(current_, true)), turn(sample(next_, true)),
                               [w](glm::quat a, glm::quat b) { return slerp(a, b, w); });
}

// The cycles this frame's advance may have touched, from one back (a time at
// the end of a cycle is the start of the next).
std::pair<int, int> LayerPlayback::cycles(const Playing& p) const {
    // Going from 2.0 to 2.1 gives cycles 1 and 2: an event at 1 in cycle 1 falls at 2.0 and would
    // be missed without the step back. For a clip that does not loop, a first cycle above 0 leaves
    // the range empty.
    const int first = std::max(0, static_cast<int>(std::floor(p.from)) - 1);
    return {first, stateOf(p).loop ? static_cast<int>(std::floor(p.time)) : 0};
}

// Whether this frame's advance passed time `at` of cycle k. A clip that does
// not loop plays cycle 0 only, and its end counts as passed once reached.
bool LayerPlayback::passed(const Playing& p, int k, float at) const {
    if (stateOf(p).loop) {
        const float t = static_cast<float>(k) + at;
        // The start is included and the end is not, so a time on the border of two frames is
        // passed once, by the later frame.
        return p.from <= t && t < p.time;
    }
    const float from = std::min(p.from, 1.0f);
    const float to = std::min(p.time, 1.0f);
    // With to capped at 1, at < to can't hold for an event at 1, so the frame that reaches the end
    // is tested separately.
    return k == 0 && ((from <= at && at < to) || (at == 1 && from < 1 && to == 1));
}

bool LayerPlayback::passedInSomeCycle(const Playing& p, float at) const {
    const auto [first, last] = cycles(p);
    for (int k = first; k <= last; ++k)
        if (passed(p, k, at)) return true;
    return false;
}

bool LayerPlayback::fireEvents(const PlaybackContext& ctx, const Playing& p) const {
    if (p.state < 0 || stateOf(p).events.empty()) return true;
    const auto [first, last] = cycles(p);
    // A long frame over several cycles fires an event once for each pass, cycle by cycle and in
    // list order within a cycle.
    for (int k = first; k <= last; ++k)
        for (const AnimationEventData& e : stateOf(p).events) {
            if (!passed(p, k, e.time)) continue;
            sendAnimationEvent(*ctx.animator.gameObject(), e, ctx.log);
            if (!ctx.alive()) return false;
        }
    return true;
}

const StateTransition* LayerPlayback::chooseTransition(const AnimatorParameters& parameters) const {
    const auto holds = [&](const StateTransition& t) {
        // A transition without conditions holds at once, as all_of is true for an empty list.
        return std::all_of(t.conditions.begin(), t.conditions.end(),
                           [&](const TransitionCondition& c) { return parameters.holds(c); });
    };
    // Transitions from any state come first and ignore exit times; within each list the first
    // match wins.
    for (const StateTransition& t : controller_->anyStateTransitions(layer_))
        if (holds(t)) return &t;
    for (const StateTransition& t : controller_->transitionsFrom(layer_, current_.state))
        if (exitTimeReached(t) && holds(t)) return &t;
    return nullptr;
}

// Below 1 on a looping state the exit time comes round once per cycle;
// otherwise it is reached once and stays reached.
bool LayerPlayback::exitTimeReached(const StateTransition& t) const {
    if (!t.exitTime) return true;
    // With exit time 0.8, only frames that pass 0.8, 1.8 and so on qualify; if the conditions fail
    // then, the transition waits for the next cycle.
    if (stateOf(current_).loop && *t.exitTime < 1) return passedInSomeCycle(current_, *t.exitTime);
    return current_.time >= *t.exitTime;
}

bool LayerPlayback::callHooks(const PlaybackContext& ctx, Playing p, Hook hook) const {
    if (p.state < 0 || hooks_[p.state].empty()) return true;
    // Taken once before the loop, so the hooks of this state see the same snapshot.
    const AnimatorStateInfo stateInfo = info(p);
    for (const auto& h : hooks_[p.state]) {
        ((*h).*hook)(ctx.animator, stateInfo, layer_);
        if (!ctx.alive()) return false;
    }
    return true;
}

// The state changes before its hooks run, so a hook that stops the animator
// leaves it consistent; an enter still due runs at the next step.
bool LayerPlayback::enterIfDue(const PlaybackContext& ctx, Playing& p) {
    if (p.state < 0 || !p.enterDue) return true;
    p.enterDue = false;
    return callHooks(ctx, p, &StateMachineBehaviour::onStateEnter);
}

bool LayerPlayback::exitIfEntered(const PlaybackContext& ctx, const Playing& p) const {
    // An enter still due means onStateEnter never ran, so no exit is sent either.
    if (p.state < 0 || p.enterDue) return true;
    return callHooks(ctx, p, &StateMachineBehaviour::onStateExit);
}

bool LayerPlayback::jumpTo(const PlaybackContext& ctx, int state) {
    // Copies keep the old states for their exit hooks after the members change. Jumping to the
    // state already playing restarts it at time 0, with an exit and an enter.
    const Playing left = current_;
    const Playing fading = next_;
    current_ = Playing{state};
    next_ = Playing{};
    return exitIfEntered(ctx, left) && exitIfEntered(ctx, fading) && enterIfDue(ctx, current_);
}

bool LayerPlayback::takeTransition(const PlaybackContext& ctx) {
    const StateTransition* t = chooseTransition(ctx.parameters);
    if (!t) return true;
    // Triggers are used up before any hook runs, so one trigger can't cause a second transition
    // unless it is set again.
    ctx.parameters.consumeTriggers(*t);
    if (t->duration <= 0) return jumpTo(ctx, t->to);
    next_ = Playing{t->to};
    blendElapsed_ = 0;
    // Set before the enter hooks run, so the blend is complete even if a hook stops the animator.
    blendDuration_ = t->duration;
    return enterIfDue(ctx, next_);
}

bool LayerPlayback::finishBlendWhenDone(const PlaybackContext& ctx) {
    if (blendElapsed_ < blendDuration_) return true;
    const Playing left = current_;
    // The state faded in keeps its time and its enter mark, so it goes on without a restart. The
    // old state gets its exit only now, not when the blend began.
    current_ = next_;
    next_ = Playing{};
    return exitIfEntered(ctx, left);
}

}  // namespace hp
