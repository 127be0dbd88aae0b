#pragma once
#include "platform/animation/state_machine_behaviour.h"
#include "platform/reflect.h"

namespace hp {

// On a soldier's aiming state: its sight line shows while the state runs.
class Laser : public StateMachineBehaviour {
public:
    void onStateEnter(Animator& animator, const AnimatorStateInfo&, int) override;
    void onStateExit(Animator& animator, const AnimatorStateInfo&, int) override;
};

}  // namespace hp
