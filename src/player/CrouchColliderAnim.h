#pragma once
#include "platform/animation/state_machine_behaviour.h"
#include "platform/reflect.h"

namespace hp {

// On the crouch and stand states of the player's controller: lowers the
// capsule when crouching and gives back the standing size when standing.
class CrouchColliderAnim : public StateMachineBehaviour {
public:
    bool isColliderNormal = true;  // true on standing states
    float CapsuleColliderHeight = 0;
    float CapsuleCollider_Y_Positon = 0;

    void onStateEnter(Animator& animator, const AnimatorStateInfo&, int) override;

    static void reflect(Record<CrouchColliderAnim>& r) {
        r.field("isColliderNormal", &CrouchColliderAnim::isColliderNormal)
            .field("CapsuleColliderHeight", &CrouchColliderAnim::CapsuleColliderHeight)
            .field("CapsuleCollider_Y_Positon", &CrouchColliderAnim::CapsuleCollider_Y_Positon);
    }
};

}  // namespace hp
