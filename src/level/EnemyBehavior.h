#pragma once
#include <array>
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace hp {

// An enemy soldier. For now it holds what the level controller, the state
// hooks and the vehicle gun rely on; the soldier's own behaviour comes with
// the soldiers.
class EnemyBehavior : public Component {
public:
    // Every soldier turns to fight once this is set; cleared at level start.
    static inline bool IsPlayerFiring = false;

    float Health = 100;
    bool isFiringAtTheMoment = false;
    int EnemyState = 0;
    std::array<std::string, 2> PathName;
    // Its animator has the bool "isMuzzle"; its child 1 is the sight line.
    Ref<GameObject> muzzleFlash;
    Ref<GameObject> healthCanvas;
    Ref<GameObject> EnemyFloatingHealth;

    void StopAnim();

    static void reflect(Reflect<EnemyBehavior>& r);
};

}  // namespace hp
