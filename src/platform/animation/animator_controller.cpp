/*
 * Turns a controller description into a form that playback can use by index, throwing ReflectError
 * at the first thing wrong. The constructor checks the parameters before the layers, because
 * curves and conditions turn parameter names into indices. Within a layer, states are checked
 * first, then tracks and curves are resolved, then transitions. Bone slots are numbered across the
 * whole controller through boneNames_, which grows as layers resolve. The codec at the end accepts
 * an inline description or the name of a shared file, and a cache of weak pointers gives users of
 * one name the same controller.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/scene_manager.h"
#include "platform/scene_path.h"

namespace hp {
namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw ReflectError(where + ": " + what); }

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string text(float v) { return Json(jsonNumber(v)).dump(); }

template <class E>
std::string enumName(E v) {
    return FieldCodec<E>::toJson(v).template get<std::string>();
}

bool isWholeInt(const Json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The range test keeps a later cast to int defined, and floor lets 3.0 count as whole while
    // 2.5 does not.
    return std::floor(d) == d && d >= INT_MIN && d <= INT_MAX;
}

bool defaultFits(const ParameterData& p) {
    const Json& v = p.defaultValue.value;
    // No default is fine for every type: AnimatorParameters then starts the value at false or 0.
    if (v.is_null()) return true;
    switch (p.type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            return v.is_boolean();
        case AnimatorParameterType::Int:
            return isWholeInt(v);
        case AnimatorParameterType::Float:
            return v.is_number();
    }
    return false;
}

bool opFits(AnimatorParameterType type, ConditionOp op) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return op == ConditionOp::True || op == ConditionOp::False;
        case AnimatorParameterType::Trigger:
            return op == ConditionOp::True;
        case AnimatorParameterType::Float:
            return op == ConditionOp::Greater || op == ConditionOp::Less;
        case AnimatorParameterType::Int:
            return op != ConditionOp::True && op != ConditionOp::False;
    }
    return false;
}

void checkKeys(const std::vector<Keyframe>& keys, const std::string& where) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // as well.
        if (!(keys[i].time >= 0 && keys[i].time <= 1))
            fail(where, "key time " + text(keys[i].time) + " lies outside 0..1");
        // Strictly rising: times 0, 0.5, 0.5 fail at the third key, so neighbouring keys never
        // have a zero gap between them.
        if (i > 0 && !(keys[i].time > keys[i - 1].time)) fail(where, "key times must rise");
    }
}

// Takes the state by non-const reference because it sorts the events in place. Whether the name is
// unique within the layer is left to resolveLayer.
void checkState(StateData& s, const std::string& where) {
    if (s.name.empty()) fail(where, "a state needs a name");
    if (s.name == AnimatorController::anyState) fail(where, "\"Any\" stands for every state and cannot name one");
    if (!(s.length > 0)) fail(where, "length must be above 0");
    if (!(s.speed >= 0)) fail(where, "speed must not be negative");
    // Playback walks events in time order.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimationEventData& a, const AnimationEventData& b) { return a.time < b.time; });
    for (const AnimationEventData& e : s.events) {
        if (!(e.time >= 0 && e.time <= 1)) fail(where, "event time " + text(e.time) + " lies outside 0..1");
        if (e.method.empty()) fail(where, "an event needs a method");
    }
    checkKeys(s.tracks.position, where + ": position track");
    checkKeys(s.tracks.rotation, where + ": rotation track");
    for (const BoneTrackData& b : s.bones) {
        if (b.bone.empty()) fail(where, "a bone track needs a bone");
        checkKeys(b.position, where + ": bone " + inQuotes(b.bone) + ": position track");
        checkKeys(b.rotation, where + ": bone " + inQuotes(b.bone) + ": rotation track");
    }
    for (const ParameterCurveData& c : s.curves) {
        std::vector<Keyframe> times;
        for (const CurveKey& k : c.keys) times.push_back(Keyframe{k.time, {}});
        checkKeys(times, where + ": curve " + inQuotes(c.param));
    }
}

// Whether sampling the track gives the same value, to the bit, at every time.
// Between two keys the mix adds +0, which would turn a -0 into +0.
bool holdsOneValue(const std::vector<Keyframe>& keys) {
    if (keys.size() < 2) return true;
    const auto negativeZero = [](float f) { return f == 0 && std::signbit(f); };
    return std::all_of(keys.begin(), keys.end(), [&](const Keyframe& k) {
        const glm::vec3 v = k.value;
        // Keys (1,2,3) and (1,2,3) count as held, but (0,0,0) and (-0,0,0) count as moving
        // although they compare equal, hence the separate sign test.
        return v == keys.front().value && !negativeZero(v.x) && !negativeZero(v.y) && !negativeZero(v.z);
    });
}

}  // namespace

AnimatorController::AnimatorController(ControllerData data, std::string fileName)
    : data_(std::move(data)), fileName_(std::move(fileName)) {
    checkParameters();
    // Appending in order keeps layers_[i] matched to data_.layers[i]; the accessors read both with
    // the same index.
    for (int i = 0; i < static_cast<int>(data_.layers.size()); ++i) layers_.push_back(resolveLayer(i));
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < data_.parameters.size(); ++i)
        if (data_.parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Reads data_ rather than layers_, so resolveLayer can call it for a layer that is still being
// built. The layer index must be valid.
int AnimatorController::stateIndex(int layer, std::string_view name) const {
    const std::vector<StateData>& states = data_.layers[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::checkParameters() const {
    for (std::size_t i = 0; i < data_.parameters.size(); ++i) {
        const ParameterData& p = data_.parameters[i];
        const std::string where = "parameter " + inQuotes(p.name);
        if (p.name.empty()) fail("parameter " + std::to_string(i), "needs a name");
        // The search returns the first match, so a second "speed" at index 2 finds index 0 and is
        // reported.
        if (parameterIndex(p.name) != static_cast<int>(i)) fail(where, "is declared twice");
        if (!defaultFits(p))
            fail(where, "default " + p.defaultValue.value.dump() + " does not suit its type " + enumName(p.type));
    }
}

// Checks and resolves one layer. All states are checked before anything refers to them, so later
// lookups by name can match only one state. It also changes the controller: events in data_ get
// sorted and boneNames_ may grow.
AnimatorController::Layer AnimatorController::resolveLayer(int layer) {
    LayerData& layerData = data_.layers[layer];
    const std::string where = "layer " + std::to_string(layer);
    if (layerData.states.empty()) fail(where, "has no states");
    for (int i = 0; i < stateCount(layer); ++i) {
        checkState(layerData.states[i], where + ": state " + inQuotes(layerData.states[i].name));
        if (stateIndex(layer, layerData.states[i].name) != i)
            fail(where, "state " + inQuotes(layerData.states[i].name) + " is declared twice");
    }
    Layer out;
    // 0 is valid here because a layer without states has already failed; an unknown name gives -1
    // and is caught next.
    out.defaultState = layerData.defaultState.empty() ? 0 : stateIndex(layer, layerData.defaultState);
    if (out.defaultState < 0)
        fail(where, "default state " + inQuotes(layerData.defaultState) + " is not one of its states");
    out.from.resize(layerData.states.size());
    // resolveTracks appends one entry per call to each per-state vector, so calling it in state
    // order is what makes the entries line up with state indices.
    for (int i = 0; i < stateCount(layer); ++i)
        resolveTracks(layerData.states[i], where + ": state " + inQuotes(layerData.states[i].name), out);
    for (const TransitionData& t : layerData.transitions) {
        const std::string at = where + ": transition " + inQuotes(t.from) + " -> " + inQuotes(t.to);
        StateTransition resolved = resolveTransition(layer, t, at);
        // Compared before the state lookup; checkState refuses "Any" as a state name, so the two
        // cannot clash.
        if (t.from == anyState) {
            // An exit time is measured on the source state, and Any does not name a single one.
            if (resolved.exitTime) fail(at, "a transition from Any cannot have an exit time");
            out.any.push_back(std::move(resolved));
            continue;
        }
        const int from = stateIndex(layer, t.from);
        if (from < 0) fail(at, "unknown state " + inQuotes(t.from));
        out.from[from].push_back(std::move(resolved));
    }
    return out;
}

StateTransition AnimatorController::resolveTransition(int layer, const TransitionData& t,
                                                      const std::string& where) const {
    StateTransition out;
    out.to = stateIndex(layer, t.to);
    if (out.to < 0) fail(where, "unknown state " + inQuotes(t.to));
    for (const ConditionData& c : t.conditions) out.conditions.push_back(resolveCondition(c, where));
    out.exitTime = t.exitTime.value;
    // There is no upper limit: normalised time counts completed loops, so 2.5 means halfway
    // through the third cycle.
    if (out.exitTime && !(*out.exitTime >= 0)) fail(where, "exit time must not be negative");
    if (out.conditions.empty() && !out.exitTime) fail(where, "needs conditions or an exit time");
    if (!(t.duration >= 0)) fail(where, "duration must not be negative");
    out.duration = t.duration;
    return out;
}

// Fills the layer's per-state vectors for one state. The bone list is common to all layers, so a
// bone has the same slot wherever it is animated.
void AnimatorController::resolveTracks(const StateData& s, const std::string& where, Layer& out) {
    std::vector<BoneTrack>& tracks = out.boneTracks.emplace_back();
    std::vector<int>& moving = out.movingBoneTracks.emplace_back();
    for (const BoneTrackData& b : s.bones) {
        auto known = std::find(boneNames_.begin(), boneNames_.end(), b.bone);
        // For a new bone the search stops at end(), so the slot is the current size: with two
        // names known, a third gets 2, the index that the push_back below gives it.
        const int slot = static_cast<int>(known - boneNames_.begin());
        if (std::any_of(tracks.begin(), tracks.end(), [&](const BoneTrack& t) { return t.slot == slot; }))
            fail(where, "bone " + inQuotes(b.bone) + " has two tracks");
        // The iterator is not used after this, as push_back may invalidate it.
        if (known == boneNames_.end()) boneNames_.push_back(b.bone);
        const BoneTrack& track = tracks.emplace_back(resolveBoneTrack(b, slot));
        // Stores the track's index within this state, not its bone slot.
        if (track.positionMoves || track.rotationMoves) moving.push_back(static_cast<int>(tracks.size()) - 1);
    }
    std::vector<int>& curves = out.curveParameters.emplace_back();
    for (const ParameterCurveData& c : s.curves) {
        const int index = parameterIndex(c.param);
        if (index < 0 || data_.parameters[index].type != AnimatorParameterType::Float)
            fail(where, "curve " + inQuotes(c.param) + " needs a float parameter of that name");
        curves.push_back(index);
    }
}

// Decides position and rotation separately, so a bone can turn while its position stays held. A
// part without keys leaves its held value empty, which differs from being held at zero. A held
// rotation is converted to a quaternion once, here.
BoneTrack AnimatorController::resolveBoneTrack(const BoneTrackData& b, int slot) {
    BoneTrack out;
    out.slot = slot;
    out.positionMoves = !holdsOneValue(b.position);
    out.rotationMoves = !holdsOneValue(b.rotation);
    if (!out.positionMoves && !b.position.empty()) out.heldPosition = b.position.front().value;
    if (!out.rotationMoves && !b.rotation.empty()) out.heldRotation = eulerToQuat(b.rotation.front().value);
    return out;
}

// Finds the parameter and checks that the op suits its type. For bools and triggers the value is
// carried along unchecked, as AnimatorParameters::holds does not read it.
TransitionCondition AnimatorController::resolveCondition(const ConditionData& c, const std::string& where) const {
    const int index = parameterIndex(c.param);
    if (index < 0) fail(where, "no parameter " + inQuotes(c.param));
    const AnimatorParameterType type = data_.parameters[index].type;
    if (!opFits(type, c.op))
        fail(where,
             "op " + inQuotes(enumName(c.op)) + " does not apply to the " + enumName(type) + " " + inQuotes(c.param));
    if (type == AnimatorParameterType::Int && !isWholeInt(Json(c.value)))
        fail(where, inQuotes(c.param) + " is an int; " + text(c.value) + " is not whole");
    return TransitionCondition{index, c.op, c.value};
}

namespace {

// A shared file belongs to no scene: its references can only name templates.
ReadContext templateReferences() {
    ReadContext ctx;
    ctx.findObject = [](const std::string& path, GameObject*) -> GameObject* {
        if (!ScenePath::isTemplate(path)) throw ReflectError("a shared controller can refer to templates only");
        GameObject* prototype = Engine::current().scenes().templates().get(std::string(ScenePath::templateName(path)));
        return ScenePath::walk(prototype, ScenePath::templateRest(path));
    };
    return ctx;
}

// Shared controller files, read once while some animator plays them or the
// engine's assets keep them.
std::shared_ptr<const AnimatorController> sharedController(const std::string& name) {
    // Weak pointers let a controller go once its last owner does; the stale entry then fails to
    // lock and the file is read again.
    static std::map<std::filesystem::path, std::weak_ptr<const AnimatorController>> files;
    // Without dots and slashes a name cannot reach outside the controllers folder: "Soldier-2"
    // passes, "../x" does not.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    if (!plain) throw ReflectError("controller name " + inQuotes(name) + " must be letters, digits, - and _");
    const std::filesystem::path file = Engine::current().scenes().assetDirectory() / "controllers" / (name + ".json");
    if (auto kept = files[file].lock()) return kept;
    std::ifstream in(file);
    if (!in) throw ReflectError("controller " + inQuotes(name) + ": cannot read " + file.string());
    try {
        ControllerData data;
        FieldCodec<ControllerData>::fromJson(data, Json::parse(in), templateReferences());
        auto made = std::make_shared<const AnimatorController>(std::move(data), name);
        // Recorded only after construction succeeds, so a file that failed is tried again on the
        // next request.
        files[file] = made;
        Engine::current().scenes().keepWithAssets(made);
        return made;
    } catch (const std::exception& e) {
        throw ReflectError(file.string() + ": " + e.what());
    }
}

}  // namespace

Json FieldCodec<std::shared_ptr<const AnimatorController>>::toJson(const std::shared_ptr<const AnimatorController>& c) {
    // A shared controller is written as its name, so saving keeps the link to the file instead of
    // a copy of its content.
    if (c && !c->fileName().empty()) return c->fileName();
    return c ? FieldCodec<ControllerData>::toJson(c->data()) : Json();
}

void FieldCodec<std::shared_ptr<const AnimatorController>>::fromJson(std::shared_ptr<const AnimatorController>& c,
                                                                     const Json& j, const ReadContext& ctx) {
    if (j.is_null()) return c.reset();
    if (j.is_string()) {
        c = sharedController(j.get<std::string>());
        return;
    }
    ControllerData data;
    FieldCodec<ControllerData>::fromJson(data, j, ctx);
    // Assigned last: if reading or checking throws, c keeps the controller it had.
    c = std::make_shared<const AnimatorController>(std::move(data));
}

// A shared file's hooks cannot point into one object, so every copy keeps playing the one controller.
void FieldCodec<std::shared_ptr<const AnimatorController>>::remap(std::shared_ptr<const AnimatorController>& c,
                                                                  const Remap& m) {
    if (!c || !c->fileName().empty()) return;
    // The controller is const and may be shared, so references are remapped in a copy of its data
    // and a new controller is built from that, running all checks again.
    ControllerData data = c->data();
    FieldCodec<ControllerData>::remap(data, m);
    c = std::make_shared<const AnimatorController>(std::move(data));
}

}  // namespace hp
