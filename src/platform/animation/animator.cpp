/*
 * Plays a controller on its object. Each frame, advance steps the layers, lays their samples over
 * the bones' rest pose, writes the result to the transforms and then solves the goals set during
 * the IK pass. What belongs to one controller (parameters, layers, bones, log) sits in a Runtime,
 * which runtime() makes on demand and replaces when the controller field changes. Hooks, events
 * and IK listeners can change or free the animator in mid-frame, so advance keeps its own hold on
 * the Runtime and checks after such calls whether to go on.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator_parameters.h"
#include "platform/animation/ik_solver.h"
#include "platform/animation/layer_playback.h"
#include "platform/animation/log_once.h"
#include "platform/animation/state_hook_registry.h"
#include "platform/engine.h"
#include "platform/game_math.h"

namespace hp {

HP_COMPONENT(Animator);

// One slot number serves boneNames, bones and pose alike. The controller's bones come first and in
// its order, so a slot in a layer's pose is the same slot here.
struct Animator::Runtime {
    // Members are initialised in declaration order, so controller must stay declared before
    // parameters: c is already moved from when parameters is built. Without a controller the list
    // of layers stays empty.
    explicit Runtime(std::shared_ptr<const AnimatorController> c)
        : controller(std::move(c)), parameters(controller.get()) {
        if (!controller) return;
        layers.reserve(controller->layerCount());
        for (int i = 0; i < controller->layerCount(); ++i) layers.emplace_back(*controller, i);
    }

    // A bone's local pose as handed to its transform.
    struct BonePose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
    };

    struct Bone {
        Ref<GameObject> object;
        BonePose rest;
        // The rotation last handed to the transform and what it made of it.
        bool written = false;
        glm::quat handed{1, 0, 0, 0};
        glm::quat made{1, 0, 0, 0};
        std::uint32_t version = 0;  // the transform's local version when this bone was last written or checked
        bool laid = true;           // its pose was laid again since then
    };

    std::shared_ptr<const AnimatorController> controller;
    AnimatorParameters parameters;
    std::vector<LayerPlayback> layers;
    LogOnce log;
    bool bonesBound = false;
    std::vector<Bone> bones;  // the controller's bone slots, then the IK bones it does not animate
    std::vector<std::string> boneNames;
    std::vector<int> chainSlots;               // spine to head
    std::vector<std::array<int, 3>> limbSlots;  // by entry of `limbs`
    // This frame's pose: each bone's rest pose with the layers laid over it.
    std::vector<BonePose> pose;
    bool poseOfAllLayers = false;  // as every layer's last step left it
    std::vector<Ref<Component>> ikListeners;

    // Lays the first `count` layers over the rest pose. After a pass that laid
    // them all, only the slots some layer changed since are laid again.
    void layBones(std::size_t count) {
        // The short way corrects the pose left by the last pass, so that pose must hold all the
        // layers. A pass that was cut short lays fewer and leaves the flag false, which makes the
        // next one start again from rest.
        const bool again = poseOfAllLayers && count == layers.size() &&
                           std::none_of(layers.begin(), layers.end(),
                                        [](const LayerPlayback& l) { return l.pose().allSlotsChanged; });
        poseOfAllLayers = count == layers.size();
        if (again) {
            for (const LayerPlayback& changed : layers)
                for (int slot : changed.pose().changedSlots) layAgain(static_cast<std::size_t>(slot));
            return;
        }
        pose.resize(bones.size());
        for (std::size_t i = 0; i < bones.size(); ++i) {
            pose[i] = bones[i].rest;
            bones[i].laid = true;
        }
        // Layers go on in index order, each mixing with what the ones before it left, so the order
        // decides which one shows.
        for (std::size_t l = 0; l < count; ++l) {
            const LayerPose& layer = layers[l].pose();
            // The two states of a cross-fade may have lists of different length; the longer one
            // covers both, and mixBone takes a slot past the end of a list as having no sample.
            const std::size_t slots = std::max(layer.current.size(), layer.next.size());
            for (std::size_t i = 0; i < slots; ++i) mixBone(pose[i], layer, i);
        }
    }

    // Goes through every layer and not only the changed one: the pose holds just the mixed result,
    // from which a single layer's share cannot be taken out.
    void layAgain(std::size_t slot) {
        BonePose& bone = pose[slot];
        bone = bones[slot].rest;
        for (const LayerPlayback& layer : layers) mixBone(bone, layer.pose(), slot);
        bones[slot].laid = true;
    }

    // Without a state fading in, a bone takes the playing state's sample as
    // it is; during a cross-fade both are mixed from what the bone holds so far.
    static void mixBone(BonePose& bone, const LayerPose& layer, std::size_t slot) {
        // Rotation and position are replaced separately, so a state that samples only one of them
        // leaves the other as the rest pose or the lower layers set it.
        if (layer.blend <= 0) {
            if (slot >= layer.current.size()) return;
            const BoneSample& from = layer.current[slot];
            if (from.rotation) bone.rotation = *from.rotation;
            if (from.position) bone.position = *from.position;
            return;
        }
        const BoneSample none;
        const BoneSample& from = slot < layer.current.size() ? layer.current[slot] : none;
        const BoneSample& to = slot < layer.next.size() ? layer.next[slot] : none;
        if (!from.rotation && !to.rotation && !from.position && !to.position) return;
        const glm::quat base = glm::normalize(bone.rotation);
        // A side without a sample is stood in for by what the bone already holds, so a track that
        // only one state has fades from or to the pose below. With blend 0.25, a held x of 0, no
        // position in the current state and x = 4 in the next one, the bone gets x = 1.
        bone.rotation = slerp(from.rotation.value_or(base), to.rotation.value_or(base), layer.blend);
        bone.position = lerp(from.position.value_or(bone.position), to.position.value_or(bone.position), layer.blend);
    }

    // Only what changed reaches a transform, so a bone at rest marks nothing below
    // it stale: a rotation goes again when it, or the transform's own, changed
    // since it was last handed over. A bone whose pose was not laid again and
    // whose transform no one changed since its last visit is left as it is:
    // that visit left nothing for this one to do.
    void writePose() {
        for (std::size_t i = 0, count = bones.size(); i < count; ++i) {
            Bone& b = bones[i];
            GameObject* o = b.object.get();
            if (!o) continue;
            Transform& bone = o->transform();
            // Both tests are needed: laid tells of a new pose, the version of a change made
            // elsewhere, such as the turn an IK solve gave the bone last frame. Such a bone gets
            // its animated pose back here, so that turns do not add up from frame to frame.
            if (!b.laid && bone.localVersion() == b.version) continue;
            b.laid = false;
            write(b, bone, pose[i]);
            // Read after the write, so that this write does not look like someone else's change at
            // the next visit.
            b.version = bone.localVersion();
        }
    }

    static void write(Bone& b, Transform& bone, const BonePose& p) {
        if (bone.localPosition() != p.position) bone.setLocalPosition(p.position);
        // The transform may keep a slightly different rotation from the one it was given, so
        // comparing the two directly could differ every frame. The new pose is compared with what
        // was handed over, and the transform with what it made of that.
        if (b.written && b.handed == p.rotation && b.made == bone.localRotation()) return;
        bone.setLocalRotation(p.rotation);
        b.written = true;
        b.handed = p.rotation;
        b.made = bone.localRotation();
    }
};

namespace {

// Searches depth first in child order: a match deep below the first child wins over a second child
// of the same name. The starting object itself is not tested, and null means no match.
GameObject* findBelow(const GameObject& o, std::string_view name) {
    for (const auto& child : o.children()) {
        if (child->name == name) return child.get();
        if (GameObject* found = findBelow(*child, name)) return found;
    }
    return nullptr;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

constexpr std::string_view lookAtChain[] = {"Spine", "Chest", "Neck", "Head"};

struct Limb {
    AvatarIKGoal goal;
    std::string_view upper, middle, end;
};
constexpr Limb limbs[] = {
    {AvatarIKGoal::LeftHand, "LeftUpperArm", "LeftLowerArm", "LeftHand"},
    {AvatarIKGoal::RightHand, "RightUpperArm", "RightLowerArm", "RightHand"},
    {AvatarIKGoal::LeftFoot, "LeftUpperLeg", "LeftLowerLeg", "LeftFoot"},
    {AvatarIKGoal::RightFoot, "RightUpperLeg", "RightLowerLeg", "RightFoot"},
};

}  // namespace

// Controllers are compared by pointer, so assigning another one takes effect at the next call and
// brings new parameters, layers, bones and log. A null controller gets a Runtime as well, so the
// reference can be used in either case.
Animator::Runtime& Animator::runtime() {
    if (!runtime_ || runtime_->controller != controller) runtime_ = std::make_shared<Runtime>(controller);
    return *runtime_;
}

// Answers the index only when the parameter has one of the listed types, otherwise logs and
// answers -1. The list must not be empty, because its first entry names the wanted type in the
// message. Each call brings the Runtime up to date first, which is why the getters and setters
// below may use runtime_ directly.
int Animator::findParameter(std::string_view name, std::initializer_list<AnimatorParameterType> types) {
    Runtime& run = runtime();
    const int index = run.controller ? run.controller->parameterIndex(name) : -1;
    if (index >= 0)
        for (AnimatorParameterType type : types)
            if (run.controller->parameter(index).type == type) return index;
    const std::string typeName = FieldCodec<AnimatorParameterType>::toJson(*types.begin()).get<std::string>();
    run.log.write("parameter:" + std::string(name),
                  "Animator " + gameObject()->path() + ": no " + typeName + " parameter " + inQuotes(name));
    return -1;
}

bool Animator::getBool(std::string_view name) {
    // Triggers are stored as flags just like bools, so one read serves both types.
    const int i = findParameter(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger});
    return i >= 0 && runtime_->parameters.flag(i);
}

void Animator::setBool(std::string_view name, bool value) {
    if (const int i = findParameter(name, {AnimatorParameterType::Bool}); i >= 0)
        runtime_->parameters.setFlag(i, value);
}

int Animator::getInteger(std::string_view name) {
    const int i = findParameter(name, {AnimatorParameterType::Int});
    return i >= 0 ? runtime_->parameters.integer(i) : 0;
}

void Animator::setInteger(std::string_view name, int value) {
    if (const int i = findParameter(name, {AnimatorParameterType::Int}); i >= 0)
        runtime_->parameters.setInteger(i, value);
}

float Animator::getFloat(std::string_view name) {
    const int i = findParameter(name, {AnimatorParameterType::Float});
    return i >= 0 ? runtime_->parameters.number(i) : 0.0f;
}

void Animator::setFloat(std::string_view name, float value) {
    if (const int i = findParameter(name, {AnimatorParameterType::Float}); i >= 0)
        runtime_->parameters.setNumber(i, value);
}

void Animator::setTrigger(std::string_view name) {
    if (const int i = findParameter(name, {AnimatorParameterType::Trigger}); i >= 0)
        runtime_->parameters.setFlag(i, true);
}

void Animator::resetTrigger(std::string_view name) {
    if (const int i = findParameter(name, {AnimatorParameterType::Trigger}); i >= 0)
        runtime_->parameters.setFlag(i, false);
}

int Animator::layerCount() { return static_cast<int>(runtime().layers.size()); }

// The pointer leads into the Runtime's own layers and holds only until that Runtime is replaced. A
// negative or too large index gives null, which the state queries turn into an empty info or
// false.
LayerPlayback* Animator::layerAt(int layer) {
    Runtime& run = runtime();
    if (layer >= 0 && layer < static_cast<int>(run.layers.size())) return &run.layers[layer];
    run.log.write("layer:" + std::to_string(layer),
                  "Animator " + gameObject()->path() + ": no layer " + std::to_string(layer));
    return nullptr;
}

AnimatorStateInfo Animator::getCurrentAnimatorStateInfo(int layer) {
    const LayerPlayback* playback = layerAt(layer);
    return playback ? playback->currentInfo() : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::getNextAnimatorStateInfo(int layer) {
    const LayerPlayback* playback = layerAt(layer);
    return playback ? playback->nextInfo() : AnimatorStateInfo{};
}

bool Animator::isInTransition(int layer) {
    const LayerPlayback* playback = layerAt(layer);
    return playback && playback->inTransition();
}

// The request goes to the first permitted layer that has the state, and the search ends there:
// with layer -1 and the state on layers 1 and 2, only layer 1 is asked to play it. A layer number
// that does not exist matches nothing and ends in the same log message as an unknown state.
void Animator::play(std::string_view stateName, int layer) {
    Runtime& run = runtime();
    for (int i = 0; i < static_cast<int>(run.layers.size()); ++i) {
        if (layer != -1 && layer != i) continue;
        const int state = run.controller->stateIndex(i, stateName);
        if (state >= 0) return run.layers[i].requestPlay(state);
    }
    run.log.write("state:" + std::string(stateName),
                  "Animator " + gameObject()->path() + ": no state " + inQuotes(stateName));
}

std::pair<StateMachineBehaviour*, const StateHookType*> Animator::findHook(std::string_view stateName,
                                                                          std::string_view hookType) {
    Runtime& run = runtime();
    for (int i = 0; i < static_cast<int>(run.layers.size()); ++i) {
        const int state = run.controller->stateIndex(i, stateName);
        if (state < 0) continue;
        const std::vector<HookData>& hooks = run.controller->state(i, state).hooks;
        // The layer's hook instances are addressed by state and by position in the state's hook
        // list, so h must count the entries of this very list.
        for (std::size_t h = 0; h < hooks.size(); ++h)
            if (hooks[h].type->name == hookType) return {run.layers[i].hook(state, h), hooks[h].type};
        // The first layer that has the state settles the answer. Later layers are not searched,
        // even when this one's state lacks the hook.
        break;
    }
    return {nullptr, nullptr};
}

Transform* Animator::getBoneTransform(std::string_view bone) const {
    GameObject* found = findBelow(*gameObject(), bone);
    return found ? &found->transform() : nullptr;
}

// The flag is up only while runIKPass is inside an onAnimatorIK call. The setter's name is part of
// the log key, so each setter called at the wrong time gets its own message.
bool Animator::inIKPass(const char* call) {
    if (inIKPass_) return true;
    runtime().log.write(std::string("ik:") + call,
                        "Animator " + gameObject()->path() + ": " + call + " outside onAnimatorIK is ignored");
    return false;
}

void Animator::setLookAtPosition(glm::vec3 position) {
    if (inIKPass("setLookAtPosition")) ik_.lookAt.position = position;
}

void Animator::setLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    if (!inIKPass("setLookAtWeight")) return;
    // The whole look-at state is replaced below, so the position is carried over; that lets the
    // position and the weights be set in either order.
    const glm::vec3 position = ik_.lookAt.position;
    ik_.lookAt = LookAtState{position, weight, bodyWeight, headWeight, eyesWeight, clampWeight};
}

void Animator::setIKPosition(AvatarIKGoal goal, glm::vec3 position) {
    if (inIKPass("setIKPosition")) ik_.goal(goal).position = position;
}

void Animator::setIKRotation(AvatarIKGoal goal, glm::quat rotation) {
    if (inIKPass("setIKRotation")) ik_.goal(goal).rotation = rotation;
}

void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (inIKPass("setIKPositionWeight")) ik_.goal(goal).positionWeight = weight;
}

void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (inIKPass("setIKRotationWeight")) ik_.goal(goal).rotationWeight = weight;
}

void Animator::onEnable() { Engine::current().service<AnimationSystem>().add(*this); }

void Animator::onDisable() {
    // There may be no animation system to find at this point, and then there is no list to leave.
    if (auto* system = Engine::current().findService<AnimationSystem>()) system->remove(*this);
}

// Each layer moves the object before the next one is stepped, but the bones are laid and written
// once, after the last layer. IK comes at the end because it bends the pose that writePose has put
// into the transforms.
void Animator::advance(float dt) {
    // Hooks and events may disable or destroy this animator, or give it
    // another controller: hold the runtime and stop as soon as that happens.
    runtime();
    const std::shared_ptr<Runtime> run = runtime_;
    const PlaybackContext ctx{*this, run->parameters, run->log, Ref<Animator>(this), run->controller.get()};
    bindBones();
    for (std::size_t i = 0; i < run->layers.size(); ++i) {
        if (!run->layers[i].step(ctx, dt)) {
            // Only the layers before the one that stopped are laid: a stop in layer 2 leaves
            // layers 0 and 1. From here on only `run` is used, since the animator itself may be
            // gone.
            run->layBones(i);
            return run->writePose();
        }
        moveObject(run->layers[i].pose());
    }
    run->layBones(run->layers.size());
    run->writePose();
    if (runIKPass(*run, ctx)) solveIK();
}

// The controller is compared by address. That is reliable while advance holds the Runtime, which
// keeps the old controller alive, so a new one cannot take its address.
bool PlaybackContext::alive() const {
    const Animator* a = self.get();
    return a && a->isActiveAndEnabled() && !a->gameObject()->isDestroying() && a->controller.get() == controller;
}

// Bones are found once, and their pose then is the rest pose every frame starts from.
void Animator::bindBones() {
    Runtime& run = *runtime_;
    if (run.bonesBound) return;
    run.bonesBound = true;
    run.boneNames = run.controller ? run.controller->boneNames() : std::vector<std::string>{};
    const std::size_t animated = run.boneNames.size();
    // Gives a name its existing slot or appends a new one, so a bone that is both animated and
    // used by IK has a single entry. If the controller names Head and Hips, Spine, Chest and Neck
    // get slots 2, 3 and 4 while Head stays at 0, and the chain becomes 2, 3, 4, 0.
    const auto slotOf = [&](std::string_view name) {
        auto at = std::find(run.boneNames.begin(), run.boneNames.end(), name);
        if (at == run.boneNames.end()) at = run.boneNames.emplace(run.boneNames.end(), name);
        return static_cast<int>(at - run.boneNames.begin());
    };
    for (std::string_view name : lookAtChain) run.chainSlots.push_back(slotOf(name));
    for (const Limb& limb : limbs) run.limbSlots.push_back({slotOf(limb.upper), slotOf(limb.middle), slotOf(limb.end)});
    for (std::size_t i = 0; i < run.boneNames.size(); ++i) {
        const std::string& name = run.boneNames[i];
        GameObject* found = findBelow(*gameObject(), name);
        // Only a bone the controller animates is reported when missing; an object without the
        // humanoid bones is no error, and solveIK passes over them.
        if (!found && i < animated)
            run.log.write("bone:" + name, "Animator " + gameObject()->path() + ": no bone " + inQuotes(name));
        // A missing bone still takes up an entry, or every later slot would point at the wrong
        // bone. Its empty reference makes writePose and solveIK skip it.
        run.bones.push_back(found ? Runtime::Bone{Ref<GameObject>(found), {found->transform().localPosition(),
                                                                           found->transform().localRotation()}}
                                  : Runtime::Bone{});
    }
}

// The layer's own tracks move the animated object itself.
void Animator::moveObject(const LayerPose& layer) {
    Transform& t = gameObject()->transform();
    // The forward move uses the rotation from before this layer's own rotation track. A position
    // track in the same layer is set afterwards and so replaces the moved position.
    if (layer.forwardDistance != 0) t.translate(t.forward() * layer.forwardDistance);
    if (layer.localPosition) t.setLocalPosition(*layer.localPosition);
    if (layer.localRotation) t.setLocalRotation(*layer.localRotation);
}

void Animator::solveIK() {
    Runtime& run = *runtime_;
    const auto bone = [&](int slot) -> Transform* {
        GameObject* o = run.bones[static_cast<std::size_t>(slot)].object.get();
        return o ? &o->transform() : nullptr;
    };
    const Transform& body = gameObject()->transform();
    if (ik_.lookAt.weight > 0) {
        // Bones that were found are packed to the front in spine-to-head order, and the solver is
        // given only that part, so a missing Neck leaves a chain of three without a gap.
        std::array<Transform*, std::size(lookAtChain)> chain{};
        std::size_t found = 0;
        for (int slot : run.chainSlots)
            if (Transform* t = bone(slot)) chain[found++] = t;
        solveLookAt(ik_.lookAt, body, std::span(chain.data(), found));
    }
    for (std::size_t k = 0; k < std::size(limbs); ++k) {
        const AvatarIKGoal which = limbs[k].goal;
        const IKGoalState& goal = ik_.goal(which);
        // Either weight alone is enough to solve the limb, so a goal may ask for just a position
        // or just a rotation.
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
        Transform* upper = bone(run.limbSlots[k][0]);
        Transform* middle = bone(run.limbSlots[k][1]);
        Transform* end = bone(run.limbSlots[k][2]);
        // A two-bone limb needs all three joints; with one missing, the limb keeps its animated
        // pose.
        if (!upper || !middle || !end) continue;
        // Elbows bend down, out and back; knees forward.
        const bool arm = which == AvatarIKGoal::LeftHand || which == AvatarIKGoal::RightHand;
        const float outward = which == AvatarIKGoal::LeftHand ? -1.0f : 1.0f;
        // With up on y, right on x and forward on z, the left arm's hint is (-0.5, -1, -0.3) and
        // the right arm's (0.5, -1, -0.3). It is built from the object's axes, so it turns with
        // the body.
        const glm::vec3 hint = arm ? -body.up() + body.right() * (0.5f * outward) - body.forward() * 0.3f : body.forward();
        solveTwoBone(goal, *upper, *middle, *end, hint);
    }
}

// `run` is held by the caller: the calls may give this animator another runtime.
// Only components whose class has onAnimatorIK of its own are called. False
// when none is, or a call stopped the animator: then nothing is to be solved.
bool Animator::runIKPass(Runtime& run, const PlaybackContext& ctx) {
    std::vector<Ref<Component>>& listeners = run.ikListeners;
    // The list is collected before any call and holds references, because a listener may add,
    // remove or free components while the loop runs.
    listeners.clear();
    for (const auto& c : gameObject()->components())
        if (c->type().tickHooks & animatorIKHook) listeners.emplace_back(c.get());
    // Goals are set only inside a pass with listeners: after one without, they are still cleared.
    if (listeners.empty() && !ikGoalsMaySet_) return false;
    // Goals last for one pass: a listener has to set its positions and weights again each frame,
    // or its limb goes back to the animation.
    ik_ = IKPose{};
    ikGoalsMaySet_ = !listeners.empty();
    if (listeners.empty()) return false;
    // Every listener is called once per layer, and all calls write to the same goals, so for a
    // given goal the last call that sets it wins.
    for (int layer = 0; layer < static_cast<int>(run.layers.size()); ++layer)
        for (const Ref<Component>& ref : listeners) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            inIKPass_ = true;
            c->onAnimatorIK(layer);
            // Has to come before inIKPass_ is lowered: when the call has freed this animator, its
            // members must no longer be touched.
            if (!ctx.self) return false;  // freed by the call
            inIKPass_ = false;
            // The animator still exists here but may have been disabled or given another
            // controller, and its goals are then left unsolved.
            if (!ctx.alive()) return false;
        }
    return true;
}

}  // namespace hp
