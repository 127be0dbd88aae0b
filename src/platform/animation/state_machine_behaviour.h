#pragma once

namespace hp {

class Animator;
struct AnimatorStateInfo;

// Game code attached to a state of an animation controller. Each animator
// gets its own instance per state, carrying the designer values written in
// the controller. Register subclasses with HP_STATE_HOOK (state_hook_registry.h).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void onStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void onStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void onStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
};

}  // namespace hp
