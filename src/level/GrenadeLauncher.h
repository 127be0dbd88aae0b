#pragma once
#include "platform/animation/state_machine_behaviour.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace hp {

// On a soldier's throwing state: one entry in five throws a grenade at the
// player, and on foot only while the player hides.
class GrenadeLauncher : public StateMachineBehaviour {
public:
    Ref<GameObject> ExplosiveGenerator;  // the grenade's marker template
    int i = 0;                           // the last draw

    void onStateEnter(Animator& animator, const AnimatorStateInfo&, int) override;
    void onStateExit(Animator& animator, const AnimatorStateInfo&, int) override;

    static void reflect(Record<GrenadeLauncher>& r) {
        r.field("ExplosiveGenerator", &GrenadeLauncher::ExplosiveGenerator).field("i", &GrenadeLauncher::i);
    }

private:
    void throwAt(Animator& animator, glm::vec3 position);
};

}  // namespace hp
