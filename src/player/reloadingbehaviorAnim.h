#pragma once
#include "platform/animation/state_machine_behaviour.h"

namespace hp {

// On the player's reload state: while it plays the aim drops and cannot be taken.
class reloadingbehaviorAnim : public StateMachineBehaviour {
public:
    void onStateEnter(Animator& animator, const AnimatorStateInfo&, int) override;
    void onStateExit(Animator& animator, const AnimatorStateInfo&, int) override;
};

}  // namespace hp
