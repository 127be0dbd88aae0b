#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/controller_data.h"

namespace hp {

struct TransitionCondition {
    int parameter = 0;
    ConditionOp op = ConditionOp::True;
    float value = 0;
};

// A state's bone track as playback reads it: the bone slot it poses and, for
// each part whose keys all hold one value, that value, the same at every time.
struct BoneTrack {
    int slot = 0;
    bool positionMoves = false;
    bool rotationMoves = false;
    std::optional<glm::vec3> heldPosition;  // when it does not move; empty for no keys
    std::optional<glm::quat> heldRotation;
};

struct StateTransition {
    int to = 0;
    std::vector<TransitionCondition> conditions;
    std::optional<float> exitTime;
    float duration = 0;
};

// A controller checked and resolved from its description, so playback works
// by index. Immutable once built; animators and copies of objects share it.
class AnimatorController {
public:
    static constexpr std::string_view anyState = "Any";

    // Throws ReflectError naming the layer, state or transition at fault.
    explicit AnimatorController(ControllerData data, std::string fileName = {});

    const ControllerData& data() const { return data_; }
    // The shared file it came from ("Soldier"), empty for one written inline.
    const std::string& fileName() const { return fileName_; }

    int parameterIndex(std::string_view name) const;  // -1 when there is none
    const ParameterData& parameter(int index) const { return data_.parameters[index]; }

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int stateCount(int layer) const { return static_cast<int>(data_.layers[layer].states.size()); }
    const StateData& state(int layer, int index) const { return data_.layers[layer].states[index]; }
    int stateIndex(int layer, std::string_view name) const;  // -1 when there is none
    int defaultState(int layer) const { return layers_[layer].defaultState; }
    const std::vector<StateTransition>& anyStateTransitions(int layer) const { return layers_[layer].any; }
    const std::vector<StateTransition>& transitionsFrom(int layer, int state) const {
        return layers_[layer].from[state];
    }

    // Every bone some state animates, each named once; a state's bone track
    // k animates bone boneTracks(layer, state)[k].slot of this list.
    const std::vector<std::string>& boneNames() const { return boneNames_; }
    const std::vector<BoneTrack>& boneTracks(int layer, int state) const { return layers_[layer].boneTracks[state]; }
    // Which of them move: the indices of the tracks with a part that does not hold one value.
    const std::vector<int>& movingBoneTracks(int layer, int state) const {
        return layers_[layer].movingBoneTracks[state];
    }
    // The float parameter that curve k of a state drives.
    int curveParameter(int layer, int state, int curve) const { return layers_[layer].curveParameters[state][curve]; }

private:
    struct Layer {
        int defaultState = 0;
        std::vector<StateTransition> any;
        std::vector<std::vector<StateTransition>> from;  // by source state
        std::vector<std::vector<BoneTrack>> boneTracks;  // by state, by bone track
        std::vector<std::vector<int>> movingBoneTracks;  // by state
        std::vector<std::vector<int>> curveParameters;  // by state, by curve
    };

    void checkParameters() const;
    Layer resolveLayer(int layer);
    StateTransition resolveTransition(int layer, const TransitionData& t, const std::string& where) const;
    TransitionCondition resolveCondition(const ConditionData& c, const std::string& where) const;
    void resolveTracks(const StateData& s, const std::string& where, Layer& out);
    static BoneTrack resolveBoneTrack(const BoneTrackData& b, int slot);

    ControllerData data_;
    std::string fileName_;
    std::vector<Layer> layers_;
    std::vector<std::string> boneNames_;
};

// The "controller" field of an animator: the description above, the name of
// a shared controller file, or null.
template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
    static Json toJson(const std::shared_ptr<const AnimatorController>& c);
    static void fromJson(std::shared_ptr<const AnimatorController>& c, const Json& j, const ReadContext& ctx);
    // Copies of an object get hooks whose references point into the copy.
    static void remap(std::shared_ptr<const AnimatorController>& c, const Remap& m);
};

}  // namespace hp
