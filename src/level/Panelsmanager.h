#pragma once
#include "platform/animation/state_machine_behaviour.h"
#include "platform/reflect.h"

namespace hp {

// On a state the player's controller enters after a death: the level fails
// two seconds later, whatever killed the player.
class Panelsmanager : public StateMachineBehaviour {
public:
    bool isComplete = false;  // designers set it; the hook does not read it

    void onStateEnter(Animator& animator, const AnimatorStateInfo&, int) override;

    static void reflect(Record<Panelsmanager>& r) { r.field("isComplete", &Panelsmanager::isComplete); }
};

}  // namespace hp
