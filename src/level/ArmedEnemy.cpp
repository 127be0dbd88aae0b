/*
 * Gives derived enemies their health, aiming and gun. A derived class calls setUp once, then
 * keepHealth, turn and fireOneShot from its own tick, and reads isAtPos to decide whether to fire;
 * the coroutine here only flips that flag. A shot passes from the ray through the tag and health
 * checks to the handler for the kind of player hit, with the virtual methods supplying which kinds
 * count, which overlay shows and how much a vehicle loses.
 */
#include "level/ArmedEnemy.h"

#include "camera/ShakeCamera.h"
#include "camera/ShakeCameraForVehicle.h"
#include "level/HealthDisplay.h"
#include "level/MiniGun.h"
#include "level/PlayerHit.h"
#include "level/VehiclePlayer.h"
#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/random.h"
#include "platform/render/line_renderer.h"
#include "player/PlayerMovement.h"

namespace hp {

namespace {

constexpr float shotRange = 100;
constexpr float bulletSpeed = 100;
constexpr float hitShake = 0.5f;
constexpr int muzzleParticles = 1000;

float spreadComponent() { return static_cast<float>(Random::range(-1, 1)); }

// A missing component reads as health 0, so fireOneShot treats such a body as no target.
float playerHealth(const GameObject& player) {
    auto* movement = player.getComponent<PlayerMovement>();
    return movement ? movement->PlayerHealth : 0;
}

float vehicleHealth(const GameObject& vehicle) {
    auto* own = vehicle.getComponent<VehiclePlayer>();
    return own ? own->PlayerHealth : 0;
}

}  // namespace

void ArmedEnemy::setUp() {
    rigid = getComponent<Rigidbody>();
    if (bullets)
        if (auto* trail = bullets->getComponent<LineRenderer>()) {
            // The integer range leaves out its upper bound, so the index stays within 0 to 3. The
            // look is set on the object that placeBullet copies, so later copies carry it.
            trail->material = bulletsMaterial[static_cast<std::size_t>(Random::range(0, 4))];
            trail->color = trail->material.color;
        }
    HealthDisplay{healthCanvas, EnemyHealthBar, EnemyFloatingHealth}.find(*gameObject());
}

void ArmedEnemy::keepHealth() {
    if (Health < 0) {
        // Resetting to 0 keeps this branch from running again until more damage arrives.
        Health = 0;
        if (auto* box = getComponent<BoxCollider>()) box->setEnabled(false);
    }
    HealthDisplay{healthCanvas, EnemyHealthBar, EnemyFloatingHealth}.show(Health);
}

void ArmedEnemy::turn(Transform& turned, glm::vec3 aimPoint, float dt) {
    const glm::quat from = rigid ? rigid->rotation() : transform()->rotation();
    // The share of the turn made per call grows with dt: 0.01 gives 0.5, half the way, and 0.02
    // gives 1, the full turn.
    turned.setRotation(slerp(from, lookRotation(aimPoint - turned.position()), 50 * dt));
}

void ArmedEnemy::fireOneShot() {
    if (!Player || !BulletSpawnPoint) return;
    randomFire = {spreadComponent(), spreadComponent(), spreadComponent()};
    const glm::vec3 muzzle = BulletSpawnPoint->position();
    // Aims 1 to 1.5 units above the target's position, drawn anew for each shot.
    const glm::vec3 direction = Player->transform().position() + glm::vec3(0, Random::range(1.0f, 1.5f), 0) - muzzle;
    RaycastHit hit;
    // The spread shifts the start of the ray and not its direction, so the sideways error is the
    // same at any distance. A hit on something without a rigid body ends the shot here, before a
    // bullet or flash is shown.
    if (!Physics::raycast(muzzle + randomFire, direction, hit, shotRange, Physics::allLayers) || !hit.body) return;
    const bool onFoot = hitsOnFoot() && hit.body->compareTag("Player") && playerHealth(*hit.body) > 0;
    const bool vehicle = hitsVehicle() && hit.body->compareTag("VehiclePlayer") && vehicleHealth(*hit.body) > 0;
    if (!onFoot && !vehicle) return;
    placeBullet(hit.point);
    if (auto* flash = MuzzleFlash ? MuzzleFlash->getComponent<ParticleSystem>() : nullptr) flash->emit(muzzleParticles);
    // The collider struck may belong to another object than the body. Damage needs the tag on
    // both, so a hit on a differently tagged part still shows bullet and flash but does no harm.
    GameObject& struck = *hit.collider->gameObject();
    if (onFoot && struck.compareTag("Player") && playerHealth(*hit.body) > 0) hitOnFootPlayer(*hit.body);
    if (vehicle && struck.compareTag("VehiclePlayer") && vehicleHealth(*hit.body) > 0) hitVehicle(*hit.body);
}

void ArmedEnemy::placeBullet(glm::vec3 hitPoint) {
    if (!bullets) return;
    const glm::vec3 muzzle = BulletSpawnPoint->position();
    GameObject* copy = instantiate(*bullets->gameObject(), muzzle, BulletSpawnPoint->rotation());
    const glm::vec3 velocity = glm::normalize(hitPoint - muzzle) * bulletSpeed;
    // The copy has a Rigidbody because bullets is itself one, on the object copied.
    copy->getComponent<Rigidbody>()->setVelocity(velocity);
    copy->transform().setRotation(lookRotation(velocity));
}

void ArmedEnemy::hitOnFootPlayer(GameObject& player) {
    // This only raises the shake; on foot, EnemyBehavior eases it back.
    if (auto* shake = PlayerHit::cameraShake<ShakeCamera>()) shake->positionShakeSpeed = hitShake;
    PlayerHit::bloodSplatter(PlayerHit::hud(overlayFor(false)));
    // No null check is needed: fireOneShot calls this only when playerHealth was above 0, which
    // requires the component.
    auto* movement = player.getComponent<PlayerMovement>();
    movement->PlayerHealth -= Random::range(1.0f, 2.0f);
    // Drones and vehicles schedule no failure: the death state of the player's controller does.
    if (movement->PlayerHealth <= 0) PlayerHit::killOnFootPlayer(player, "DeadS");
}

void ArmedEnemy::hitVehicle(GameObject& vehicle) {
    if (auto* shake = PlayerHit::cameraShake<ShakeCameraForVehicle>()) shake->positionShakeSpeed = hitShake;
    PlayerHit::bloodSplatter(PlayerHit::hud(overlayFor(true)));
    const float damage = vehicleDamage();
    // The shield stops only the loss of health; the shake and the blood overlay above still
    // appear.
    if (!MiniGun::isShieldAnim) vehicle.getComponent<VehiclePlayer>()->PlayerHealth -= damage;
}

Coroutine ArmedEnemy::ShootingRandomization() {
    for (;;) {
        const int w = Random::range(2, 5);
        isAtPos = true;
        // With w = 3, a class whose openTime returns w unchanged fires for 3 s and then pauses for
        // 3 s.
        co_await waitForSeconds(openTime(w));
        isAtPos = false;
        co_await waitForSeconds(static_cast<float>(w));
    }
}

}  // namespace hp
