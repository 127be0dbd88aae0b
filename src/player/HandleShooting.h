#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/transform.h"
#include "player/ShotDamage.h"

namespace hp {

class Animator;
class EnemyBehavior;
class ParticleSystem;
class Rigidbody;
class StatesManager;
class Text;
struct RaycastHit;

// The on-foot rifles: bullet counts, the rifle's automatic fire and the
// sniper rifle's single shots, each shot resolved by a ray from the muzzle
// toward the point the camera looks at; marks the enemy under the aim on the
// HUD and starts the bullet camera on the last soldier.
class HandleShooting : public Component {
public:
    static constexpr float markRayLength = 500;
    static constexpr float shotRayLength = 100;
    static constexpr float bodyRemovalDelay = 5.5f;
    static constexpr float explosionLifetime = 5;
    static constexpr float shotShakeSpeed = 0.5f;
    static constexpr int fullMagazine = 30;

    static inline std::string selectedGun = "rifle";
    static inline std::array<int, 2> curBullets{30, 1};
    static inline bool isSniperEmpty = false;
    static inline bool isSlowMoTrue = false;
    static inline bool EndSlowMobullet = false;

    Ref<StatesManager> states;
    bool shoot = false;
    float fireRate = 0.1f;
    float timer = 0;
    bool emptyGun = false;
    Ref<Transform> bulletSpawnPoint;
    float muzzleVelocity = 60;
    Ref<Rigidbody> bullet;
    Ref<Rigidbody> bulletS;
    std::array<Ref<GameObject>, 3> smokePArticle;
    std::vector<Ref<GameObject>> muzzle;
    Ref<GameObject> casingPrefab;
    Ref<Transform> caseSpawn;
    Ref<GameObject> bulletHole;
    Ref<Animator> weaponAnim;
    Ref<GameObject> CrossHair;
    Ref<Animator> SpriteShot;
    Ref<Text> BulletsText;
    Ref<GameObject> HealthCanvasTemp;
    float sniperDifficulties = 1;
    float rifleDifficulties = 1;
    bool isSlowMo = false;
    bool finishSlowMo = false;
    Ref<ParticleSystem> flashSlowMotion;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

    void RaycastShoot();
    // The bullet camera: started by the shot at the last soldier.
    void stopSlowMotion();
    void destroySlowMotion();
    Coroutine lastBullet(Ref<GameObject> obj, std::string name);
    void levelComplete();

    static void reflect(Reflect<HandleShooting>& r);

private:
    // The routine as the console starts it by name.
    void startLastBullet(Ref<GameObject> obj, std::string name) { startCoroutine(lastBullet(obj, std::move(name))); }
    void markAim();
    void tintCrosshair(bool onEnemy);
    void fireRifle();
    void fireSniper();
    void ejectCase();
    void reloadEmpty(int weapon);
    glm::vec3 muzzlePosition() const;
    glm::vec3 aimDirection() const;
    void launchBullet(const Ref<Rigidbody>& prototype, glm::vec3 hitPoint, float speed);
    void startBulletCamera(const RaycastHit& hit);
    void holdSlowMotion();
    void hitScenery(const RaycastHit& hit);
    void hitTarget(const RaycastHit& hit);
    void hitSoldierBody(const RaycastHit& hit, EnemyBehavior& soldier);
    void hitSoldierHead(const RaycastHit& hit, EnemyBehavior& soldier);
    template <class Enemy>
    void hitMachine(const RaycastHit& hit, Enemy& enemy, ShotTarget kind);
    float drawDamage(ShotTarget target) const;
    void markHit() const;
    GameObject* spawn(const Ref<GameObject>& prototype, glm::vec3 at) const;
    bool sniper() const { return selectedGun == "sniper"; }
};

}  // namespace hp
