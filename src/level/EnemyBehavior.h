#pragma once
#include <array>
#include <string>

#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// An enemy soldier. For now it holds what the level controller and the level
// scene rely on: the shared alert flag, the soldier's health and the names of
// its two paths; the soldier's own behaviour comes with the soldiers.
class EnemyBehavior : public Component {
public:
    // Every soldier turns to fight once this is set; cleared at level start.
    static inline bool IsPlayerFiring = false;

    float Health = 100;
    std::array<std::string, 2> PathName;

    static void reflect(Reflect<EnemyBehavior>& r);
};

}  // namespace hp
