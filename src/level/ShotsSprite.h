#pragma once
#include "platform/animation/state_machine_behaviour.h"
#include "platform/reflect.h"

namespace hp {

// On the kill banner's state: marks the banner as shown for a victory.
class ShotsSprite : public StateMachineBehaviour {
public:
    void onStateEnter(Animator& animator, const AnimatorStateInfo&, int) override;
};

}  // namespace hp
