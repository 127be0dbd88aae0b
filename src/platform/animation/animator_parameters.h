#pragma once
#include <vector>

#include "platform/animation/animator_controller.h"

namespace hp {

// One animator's values of its controller's parameters, by index.
class AnimatorParameters {
public:
    explicit AnimatorParameters(const AnimatorController* controller);  // at their defaults

    bool flag(int index) const { return values_[index].flag; }  // bools and triggers
    int integer(int index) const { return values_[index].integer; }
    float number(int index) const { return values_[index].number; }
    void setFlag(int index, bool on) { values_[index].flag = on; }
    void setInteger(int index, int v) { values_[index].integer = v; }
    void setNumber(int index, float v) { values_[index].number = v; }

    bool holds(const TransitionCondition& c) const;
    // A trigger is used up by the transition it fired.
    void consumeTriggers(const StateTransition& t);

private:
    struct Value {
        bool flag = false;
        int integer = 0;
        float number = 0;
    };

    double numeric(int index) const;

    const AnimatorController* controller_;
    std::vector<Value> values_;
};

}  // namespace hp
