#pragma once
#include "platform/animation/state_machine_behaviour.h"
#include "platform/reflect.h"

namespace hp {

// On a civilian's idle state: once the player has fired, the civilian takes fright.
class Humanscare : public StateMachineBehaviour {
public:
    void onStateUpdate(Animator& animator, const AnimatorStateInfo&, int) override;
};

}  // namespace hp
