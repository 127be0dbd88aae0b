/*
 * Holds one animator's parameter values and tests transition conditions against them. The values
 * line up by index with the controller's parameter list, so no names are needed here; a null
 * controller leaves the list empty, and then no index is valid.
 */
#include "platform/animation/animator_parameters.h"

namespace hp {

AnimatorParameters::AnimatorParameters(const AnimatorController* controller) : controller_(controller) {
    if (!controller) return;
    for (const ParameterData& p : controller->data().parameters) {
        const Json& d = p.defaultValue.value;
        Value v;
        if (d.is_boolean()) v.flag = d.get<bool>();
        // The controller has already refused a default that is not whole or does not fit an int.
        if (d.is_number() && p.type == AnimatorParameterType::Int) v.integer = static_cast<int>(d.get<double>());
        if (d.is_number()) v.number = d.get<float>();
        values_.push_back(v);
    }
}

// Double holds every int and every float exactly, so 16777217 does not compare equal to 16777216
// as it could in float.
double AnimatorParameters::numeric(int index) const {
    if (controller_->parameter(index).type == AnimatorParameterType::Int) return values_[index].integer;
    return values_[index].number;
}

bool AnimatorParameters::holds(const TransitionCondition& c) const {
    switch (c.op) {
        case ConditionOp::True:
            return flag(c.parameter);
        case ConditionOp::False:
            return !flag(c.parameter);
        case ConditionOp::Greater:
            return numeric(c.parameter) > c.value;
        case ConditionOp::Less:
            return numeric(c.parameter) < c.value;
        case ConditionOp::Equals:
            return numeric(c.parameter) == c.value;
        case ConditionOp::NotEquals:
            return numeric(c.parameter) != c.value;
    }
    return false;
}

void AnimatorParameters::consumeTriggers(const StateTransition& t) {
    for (const TransitionCondition& c : t.conditions)
        if (controller_->parameter(c.parameter).type == AnimatorParameterType::Trigger) setFlag(c.parameter, false);
}

}  // namespace hp
