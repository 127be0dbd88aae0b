#pragma once
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace hp {

// Brings a drone and/or a vehicle group into a level 5 to 10 s of game time
// after it starts, each at its own random moment.
class InvokeEnemies : public Component {
public:
    bool isEnemyDrone = false;
    bool isEnemyVehicle = false;
    Ref<GameObject> DronePrefab;

    void start() override;
    void EDrone();
    void Evehicle();
    // The delayed calls: the drone at the template's own place, and the vehicle group (child 1) switched on.
    void ED();
    void EV();

    static void reflect(Reflect<InvokeEnemies>& r);
};

}  // namespace hp
