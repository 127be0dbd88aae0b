#pragma once
#include <array>

#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "platform/render/material_instance.h"

namespace hp {

struct RaycastHit;

// What drones and armed vehicles share: health and its display, the gun
// that fires one ray per tick while the firing window is open, and the
// shooting cycle that opens and closes the window.
class ArmedEnemy : public Component {
public:
    float Health = 100;
    Ref<GameObject> Player;  // the target
    Ref<Transform> BulletSpawnPoint;
    Ref<Rigidbody> bullets;  // carries a line renderer, the trail
    std::array<MaterialInstance, 4> bulletsMaterial;
    Ref<GameObject> MuzzleFlash;  // carries a particle system
    Ref<GameObject> Explosive;    // placed by the player's shot that destroys this enemy
    bool isAtPos = false;         // firing window open
    glm::vec3 randomFire{0.0f};
    Ref<Rigidbody> rigid;
    Ref<GameObject> healthCanvas;
    Ref<Image> EnemyHealthBar;
    Ref<GameObject> EnemyFloatingHealth;

    // Opens the window for the open time of a draw w of 2 to 4 s, closes it for w; forever.
    Coroutine ShootingRandomization();

protected:
    template <class T>
    static void reflectShared(Reflect<T>& r) {
        r.field("Health", &ArmedEnemy::Health)
            .field("Player", &ArmedEnemy::Player)
            .field("BulletSpawnPoint", &ArmedEnemy::BulletSpawnPoint)
            .field("bullets", &ArmedEnemy::bullets)
            .field("bulletsMaterial", &ArmedEnemy::bulletsMaterial)
            .field("MuzzleFlash", &ArmedEnemy::MuzzleFlash)
            .field("Explosive", &ArmedEnemy::Explosive)
            .field("isAtPos", &ArmedEnemy::isAtPos)
            .field("randomFire", &ArmedEnemy::randomFire)
            .field("rigid", &ArmedEnemy::rigid)
            .field("healthCanvas", &ArmedEnemy::healthCanvas)
            .field("EnemyHealthBar", &ArmedEnemy::EnemyHealthBar)
            .field("EnemyFloatingHealth", &ArmedEnemy::EnemyFloatingHealth)
            .method("ShootingRandomization", &ArmedEnemy::startShootingCycle);
    }

    // The first-tick set-up both share: own body, trail look, health display.
    void setUp();
    // Health below 0 reads 0 and the box collider goes off; the display follows.
    void keepHealth();
    // `turned` faces `aimPoint`, eased from the own body's rotation.
    void turn(Transform& turned, glm::vec3 aimPoint, float dt);
    void fireOneShot();
    void startShootingCycle() { startCoroutine(ShootingRandomization()); }

    // How the kinds differ.
    virtual bool hitsOnFoot() const = 0;
    virtual bool hitsVehicle() const = 0;
    virtual int overlayFor(bool vehicleHit) const = 0;  // the HUD root whose blood overlay shows the hit
    virtual float vehicleDamage() const = 0;
    virtual float openTime(int w) const = 0;

private:
    void placeBullet(glm::vec3 hitPoint);
    void hitOnFootPlayer(GameObject& player);
    void hitVehicle(GameObject& vehicle);
};

}  // namespace hp
