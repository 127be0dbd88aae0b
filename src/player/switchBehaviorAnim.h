#pragma once
#include "platform/animation/state_machine_behaviour.h"

namespace hp {

// On the player's weapon-switch state: the controller's own transitions read "Switching".
class switchBehaviorAnim : public StateMachineBehaviour {
public:
    void onStateEnter(Animator& animator, const AnimatorStateInfo&, int) override;
    void onStateExit(Animator& animator, const AnimatorStateInfo&, int) override;
};

}  // namespace hp
