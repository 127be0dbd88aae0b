#pragma once
#include <array>
#include <string_view>
#include <utility>

#include <glm/vec3.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/raycast_hit.h"
#include "player/csGunBase.h"

namespace hp {

class Animator;

// The vehicle's multi-barrel gun: paces its shots, empties and reloads its
// magazine, picks the fire points, marks the enemy under each barrel's aim
// and resolves every shot by a ray with its own damage table.
class csGun : public csGunBase {
public:
    enum class AttackState { BothAttack = 0, OrderAttack = 1, RandomAttack = 2 };
    enum class BulletState { Projectile = 0, Raycast = 1 };

    int AttackKey = 97;  // A
    Ref<GameObject> Bullet;  // the tracer
    AttackState AttackType = AttackState::BothAttack;
    BulletState BulletType = BulletState::Raycast;
    std::array<Ref<GameObject>, 3> smokePArticle;  // impacts: scenery, soldiers, containers
    Ref<GameObject> bulletHole;
    int FirePointOrder = 0;
    Ref<GameObject> CrossHair;
    Ref<GameObject> HealthCanvasTemp;
    Ref<Animator> SpriteShot;
    glm::vec3 lookHitPosition{0.0f};

    void WeaponFire();

    void awake() override;
    void fixedUpdate() override;

    static void reflect(Reflect<csGun>& r);

private:
    template <class Visit>
    void forFirePoints(Visit visit);
    void markAim();
    bool markFirePoint(Transform& firePoint);  // true when the ray meets an enemy
    void tintCrosshair(bool onEnemy);
    void fire();
    void fireFrom(int index);
    void castRay2D(Transform& firePoint);
    void castRay3D(Transform& firePoint);
    void shotTail(int index, Transform& firePoint);
    void resolveHit(const RaycastHit& hit);
    bool hitSoldierBody(const RaycastHit& hit, float d);
    bool hitSoldierHead(const RaycastHit& hit, float d);
    void hitScenery(const RaycastHit& hit, float d);
    void hitDrone(const RaycastHit& hit, float d);
    void hitVehicle(const RaycastHit& hit, float d);
    void fireHitMarker();
    GameObject* effect(int kind, glm::vec3 at);
    bool attackHeld() const;

    Ref<Collider> markedCollider_;  // the enemy collider last written to the log
};

template <>
struct EnumNames<csGun::AttackState> {
    static constexpr std::pair<std::string_view, csGun::AttackState> list[] = {
        {"BothAttack", csGun::AttackState::BothAttack},
        {"OrderAttack", csGun::AttackState::OrderAttack},
        {"RandomAttack", csGun::AttackState::RandomAttack}};
};

template <>
struct EnumNames<csGun::BulletState> {
    static constexpr std::pair<std::string_view, csGun::BulletState> list[] = {
        {"Projectile", csGun::BulletState::Projectile}, {"Raycast", csGun::BulletState::Raycast}};
};

}  // namespace hp
