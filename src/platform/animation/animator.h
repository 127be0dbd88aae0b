#pragma once
// The animation controller of a scene object. Its state machine comes with
// the scene file, as the component's "controller" field:
//
//   "controller": {
//     "parameters": [{"name": "Run", "type": "bool", "default": false}],   // bool | int | float | trigger
//     "layers": [{
//       "default": "Idle",                                                  // optional: the first state
//       "states": [{
//         "name": "Idle", "length": 1.0, "loop": true, "speed": 1, "forwardSpeed": 0,
//         "hooks": ["Laser", {"type": "CrouchColliderAnim", "fields": {"isColliderNormal": false}}],
//         "events": [{"time": 0.5, "method": "Fire", "arg": "sniper"}],    // arg optional: bool, number, string
//         "tracks": {"position": [{"time": 0, "value": [0, 0, 0]}],        // local position
//                    "rotation": [{"time": 0, "value": [0, 90, 0]}]}}],    // local Euler degrees
//       "transitions": [{
//         "from": "Idle",                                                   // a state, or "Any"
//         "to": "Run",
//         "conditions": [{"param": "Run", "op": "true", "value": 0}],
//         "exitTime": 0.9,                                                  // optional
//         "duration": 0}]}]}                                                // cross-fade seconds
//
// Times inside a state (events, keys, exit times) are normalised: 0 is the
// start and 1 the end of one cycle. Condition ops: bools "true"/"false",
// triggers "true", ints "greater"/"less"/"equals"/"notEquals", floats
// "greater"/"less". A transition needs conditions or an exit time; transitions
// from "Any" are tried first and have none. On a looping state an exit time
// below 1 comes round once per cycle; otherwise it stays reached once passed.
// forwardSpeed is metres per second of clip time, moved along the object's
// forward (a clip that does not loop stops moving at its end). Tracks set the
// object's local pose, linear between keys; later layers override earlier
// ones. Hooks are StateMachineBehaviour types registered with HP_STATE_HOOK;
// a type that is not registered is logged and the state plays without it.
//
// Bones: a state's "bones" are keyframed local poses of named objects below
// the animator, [{"bone": "RightUpperArm", "rotation": [{"time": 0, "value":
// [-80, 0, 0]}], "position": [...]}]; a bone that the state leaves alone sits
// in the pose it had when the animator first played (its rest pose). A
// state's "curves" drive float parameters while it plays: [{"param":
// "LeftHandIKWeightOverride", "keys": [{"time": 0, "value": 1}]}].
// After the IK pass the goals it set are solved on the humanoid bones (Hips,
// Spine, Chest, Neck, Head, Left/Right UpperArm, LowerArm, Hand, UpperLeg,
// LowerLeg, Foot): the look-at turns spine, chest, neck and head, each hand
// and foot goal its two-bone limb.
// "controller" may also name a shared file, "Soldier" for
// assets/controllers/Soldier.json; every animator naming it plays one copy.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_state_info.h"
#include "platform/animation/ik_pose.h"
#include "platform/game_object.h"

namespace hp {

class LayerPlayback;
class StateMachineBehaviour;
struct StateHookType;
struct LayerPose;
struct PlaybackContext;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::pair<std::string_view, AnimatorUpdateMode> list[] = {
        {"normal", AnimatorUpdateMode::Normal}, {"unscaledTime", AnimatorUpdateMode::UnscaledTime}};
};

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  // unscaledTime runs at time scale 0

    // Parameters by name are callable too, from the console and from UI bindings.
    static void reflect(Reflect<Animator>& r) {
        r.field("controller", &Animator::controller)
            .field("updateMode", &Animator::updateMode)
            .method("getBool", &Animator::getBool)
            .method("setBool", &Animator::setBool)
            .method("getInteger", &Animator::getInteger)
            .method("setInteger", &Animator::setInteger)
            .method("getFloat", &Animator::getFloat)
            .method("setFloat", &Animator::setFloat)
            .method("setTrigger", &Animator::setTrigger)
            .method("resetTrigger", &Animator::resetTrigger);
    }

    // Parameters. A name the controller lacks, or has with another type, is
    // ignored (getters answer false or 0) and logged once.
    bool getBool(std::string_view name);  // also reads triggers
    void setBool(std::string_view name, bool value);
    int getInteger(std::string_view name);
    void setInteger(std::string_view name, int value);
    float getFloat(std::string_view name);
    void setFloat(std::string_view name, float value);
    void setTrigger(std::string_view name);  // stays set until a transition uses it
    void resetTrigger(std::string_view name);

    int layerCount();
    // During a cross-fade the current state is the one fading out.
    AnimatorStateInfo getCurrentAnimatorStateInfo(int layer);
    AnimatorStateInfo getNextAnimatorStateInfo(int layer);
    bool isInTransition(int layer);
    // Jumps to the state at the next animation pass; layer -1: the first layer that has it.
    void play(std::string_view stateName, int layer = -1);

    // This animator's instance of the first hook of that type on the state of
    // that name (the first layer that has the state), with its type; nulls
    // when there is none.
    std::pair<StateMachineBehaviour*, const StateHookType*> findHook(std::string_view stateName,
                                                                     std::string_view hookType);

    // The object of that name anywhere below this one.
    Transform* getBoneTransform(std::string_view bone) const;

    // IK goals: only inside onAnimatorIK; elsewhere ignored and logged once.
    void setLookAtPosition(glm::vec3 position);
    void setLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                         float clampWeight = 0.5f);
    void setIKPosition(AvatarIKGoal goal, glm::vec3 position);
    void setIKRotation(AvatarIKGoal goal, glm::quat rotation);
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    const IKPose& ikPose() const { return ik_; }  // as the last IK pass left it

    void onEnable() override;
    void onDisable() override;

    // One frame of dt seconds on this animator's clock: the animation pass calls it.
    void advance(float dt);

private:
    struct Runtime;

    Runtime& runtime();
    int findParameter(std::string_view name, std::initializer_list<AnimatorParameterType> types);
    LayerPlayback* layerAt(int layer);
    bool inIKPass(const char* call);
    void bindBones();
    void moveObject(const LayerPose& layer);
    void solveIK();
    bool runIKPass(Runtime& run, const PlaybackContext& ctx);

    std::shared_ptr<Runtime> runtime_;  // made from the controller on first use and when it changes
    IKPose ik_;
    bool ikGoalsMaySet_ = true;  // the last pass may have set goals: clear them at the next
    bool inIKPass_ = false;
};

}  // namespace hp
