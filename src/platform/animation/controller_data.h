/*
 * Defines the plain data of an animation controller and how its parts map to JSON. The record
 * structs list their fields in reflect, and two small codecs cover values that may be missing.
 * ControllerData holds layers, which hold states and transitions, and the links between them are
 * plain names. The codecs here check only the kind of JSON value: AnimatorController refuses bad
 * ranges, duplicates and unknown names, and turns names into indices.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/animation/hook_data.h"
#include "platform/reflect.h"

// An animation controller as the scene file writes it (the format is shown
// at the top of animator.h). AnimatorController checks and resolves it.
namespace hp {

// Also decides which stored value AnimatorParameters works with: the integer for Int, the number
// for Float, the flag for Bool and Trigger. A trigger differs from a bool in that consumeTriggers
// clears it.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr std::pair<std::string_view, AnimatorParameterType> list[] = {
        {"float", AnimatorParameterType::Float},
        {"int", AnimatorParameterType::Int},
        {"bool", AnimatorParameterType::Bool},
        {"trigger", AnimatorParameterType::Trigger}};
};

// Not every op suits every type: bools take True and False, triggers only True, floats Greater and
// Less, and ints everything but True and False.
enum class ConditionOp { True, False, Greater, Less, Equals, NotEquals };

template <>
struct EnumNames<ConditionOp> {
    static constexpr std::pair<std::string_view, ConditionOp> list[] = {
        {"true", ConditionOp::True}, {"false", ConditionOp::False},   {"greater", ConditionOp::Greater},
        {"less", ConditionOp::Less}, {"equals", ConditionOp::Equals}, {"notEquals", ConditionOp::NotEquals}};
};

// A bool, number or string value; null when left out.
struct Scalar {
    Json value;
};

template <>
struct FieldCodec<Scalar> {
    static Json toJson(const Scalar& s) { return s.value; }
    static void fromJson(Scalar& s, const Json& j, const ReadContext&) {
        // Arrays and objects are refused here; whether the kind suits a parameter's type is
        // checked later by defaultFits.
        if (!j.is_null() && !j.is_boolean() && !j.is_number() && !j.is_string())
            valueError("bool, number or string", j);
        s.value = j;
    }
};

// A number that may be left out (null).
struct OptionalNumber {
    // Empty is different from 0: an exit time of 0 is a real exit time, while an empty one means
    // the transition must have conditions.
    std::optional<float> value;
};

template <>
struct FieldCodec<OptionalNumber> {
    static Json toJson(const OptionalNumber& n) { return n.value ? Json(jsonNumber(*n.value)) : Json(); }
    static void fromJson(OptionalNumber& n, const Json& j, const ReadContext&) {
        if (j.is_null()) return n.value.reset();
        if (!j.is_number()) valueError("number or null", j);
        n.value = j.get<float>();
    }
};

struct ParameterData {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    Scalar defaultValue;

    static void reflect(Record<ParameterData>& r) {
        r.field("name", &ParameterData::name)
            .field("type", &ParameterData::type)
            .field("default", &ParameterData::defaultValue);
    }
};

struct ConditionData {
    std::string param;
    // True suits only bools and triggers, so a condition on a float or int must set another op.
    ConditionOp op = ConditionOp::True;
    // Read only by the numeric ops, and must be whole for an int parameter: 2 is accepted, 2.5 is
    // not.
    float value = 0;

    static void reflect(Record<ConditionData>& r) {
        r.field("param", &ConditionData::param).field("op", &ConditionData::op).field("value", &ConditionData::value);
    }
};

struct TransitionData {
    std::string from;  // a state name or "Any"
    std::string to;
    // May be empty only when exitTime is set.
    std::vector<ConditionData> conditions;
    OptionalNumber exitTime;  // normalised time of the source state
    float duration = 0;       // seconds of cross-fade

    static void reflect(Record<TransitionData>& r) {
        r.field("from", &TransitionData::from)
            .field("to", &TransitionData::to)
            .field("conditions", &TransitionData::conditions)
            .field("exitTime", &TransitionData::exitTime)
            .field("duration", &TransitionData::duration);
    }
};

// Events may be written in any order; checkState sorts them by time and keeps the written order of
// those with equal times.
struct AnimationEventData {
    float time = 0;  // normalised
    std::string method;
    Scalar arg;

    static void reflect(Record<AnimationEventData>& r) {
        r.field("time", &AnimationEventData::time)
            .field("method", &AnimationEventData::method)
            .field("arg", &AnimationEventData::arg);
    }
};

struct Keyframe {
    // Within 0..1 and strictly above the time of the previous key in the same track.
    float time = 0;  // normalised
    glm::vec3 value{0.0f};

    static void reflect(Record<Keyframe>& r) { r.field("time", &Keyframe::time).field("value", &Keyframe::value); }
};

struct TrackData {
    std::vector<Keyframe> position;  // local position
    std::vector<Keyframe> rotation;  // local Euler degrees

    static void reflect(Record<TrackData>& r) {
        r.field("position", &TrackData::position).field("rotation", &TrackData::rotation);
    }
};

// A bone's own keyframed local pose while the state plays.
struct BoneTrackData {
    // May appear once per state; across states and layers the same name leads to the same slot in
    // boneNames.
    std::string bone;
    std::vector<Keyframe> position;  // local position
    std::vector<Keyframe> rotation;  // local Euler degrees

    static void reflect(Record<BoneTrackData>& r) {
        r.field("bone", &BoneTrackData::bone)
            .field("position", &BoneTrackData::position)
            .field("rotation", &BoneTrackData::rotation);
    }
};

struct CurveKey {
    float time = 0;  // normalised
    float value = 0;

    static void reflect(Record<CurveKey>& r) { r.field("time", &CurveKey::time).field("value", &CurveKey::value); }
};

// A float parameter that the state drives while it plays.
struct ParameterCurveData {
    // Must name a declared parameter of type Float, or building the controller fails.
    std::string param;
    std::vector<CurveKey> keys;

    static void reflect(Record<ParameterCurveData>& r) {
        r.field("param", &ParameterCurveData::param).field("keys", &ParameterCurveData::keys);
    }
};

struct StateData {
    // Unique within its layer, not empty and not "Any", which transitions use as a wildcard
    // source.
    std::string name;
    // Must be above 0, whereas speed may be 0 but not negative.
    float length = 1;  // seconds of one cycle at speed 1
    bool loop = false;
    float speed = 1;
    float forwardSpeed = 0;  // metres per second of clip time, along the object's forward
    std::vector<HookData> hooks;
    std::vector<AnimationEventData> events;
    TrackData tracks;
    std::vector<BoneTrackData> bones;
    std::vector<ParameterCurveData> curves;

    static void reflect(Record<StateData>& r) {
        r.field("name", &StateData::name)
            .field("length", &StateData::length)
            .field("loop", &StateData::loop)
            .field("speed", &StateData::speed)
            .field("forwardSpeed", &StateData::forwardSpeed)
            .field("hooks", &StateData::hooks)
            .field("events", &StateData::events)
            .field("tracks", &StateData::tracks)
            .field("bones", &StateData::bones)
            .field("curves", &StateData::curves);
    }
};

struct LayerData {
    std::string defaultState;  // empty: the first state
    // At least one is needed, and their order gives the state indices.
    std::vector<StateData> states;
    std::vector<TransitionData> transitions;

    static void reflect(Record<LayerData>& r) {
        r.field("default", &LayerData::defaultState)
            .field("states", &LayerData::states)
            .field("transitions", &LayerData::transitions);
    }
};

struct ControllerData {
    std::vector<ParameterData> parameters;
    // A layer's position here is the layer index that AnimatorController's methods take.
    std::vector<LayerData> layers;

    static void reflect(Record<ControllerData>& r) {
        r.field("parameters", &ControllerData::parameters).field("layers", &ControllerData::layers);
    }
};

}  // namespace hp
