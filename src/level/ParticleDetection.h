#pragma once
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// On an explosion's particle system: every particle that strikes the player
// or the unshielded vehicle takes 10 health.
class ParticleDetection : public Component {
public:
    bool isDead = false;  // the player's death trigger was fired by this system

    void start() override;
    void onParticleCollision(GameObject& other) override;

    static void reflect(Reflect<ParticleDetection>& r);

private:
    void hurtPlayer(GameObject& player);
    static void hurtVehicle(GameObject& vehicle);
};

}  // namespace hp
