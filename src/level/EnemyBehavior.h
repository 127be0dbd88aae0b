#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec3.hpp>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/animation/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace hp {

struct RaycastHit;

enum class Weapon { Rifle = 0, Sniper = 1, Pistol = 2 };

template <>
struct EnumNames<Weapon> {
    static constexpr std::pair<std::string_view, Weapon> list[] = {
        {"Rifle", Weapon::Rifle}, {"Sniper", Weapon::Sniper}, {"Pistol", Weapon::Pistol}};
};

// An enemy soldier: patrols until the player's first shot, then faces the
// player and, driven by its animation controller, alternates between cover
// and fire. Its shots are rays from the muzzle; the shot that kills the
// player fails the level five seconds later.
class EnemyBehavior : public Component {
public:
    // Every soldier turns to fight once this is set; cleared at level start.
    static inline bool IsPlayerFiring = false;

    float Health = 100;
    bool isDead = false;
    bool IsAleradyAlerted = false;
    bool isFiringAtTheMoment = false;  // one ray per fixed tick while set
    int EnemyState = 0;                // the controller's "State": 1 walking, 2 running along a path
    Weapon weapons = Weapon::Rifle;
    std::array<std::string, 2> PathName;
    // Its animator has the bool "isMuzzle"; its child 1 is the sight line.
    Ref<GameObject> muzzleFlash;
    Ref<Transform> BulletSpawnPoint;
    std::array<Ref<Rigidbody>, 4> BulletChoice;
    Ref<Rigidbody> Bullet;
    std::array<Texture, 3> bodyMaterial;
    std::array<Texture, 3> legsMaterial;
    Ref<GameObject> healthCanvas;
    Ref<Image> EnemyHealthBar;
    Ref<GameObject> EnemyFloatingHealth;
    glm::vec3 randomFire{0.0f};
    Ref<Animator> anim;
    Ref<Rigidbody> rigid;
    Ref<GameObject> Player;
    Ref<GameObject> VPlayer;

    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

    // Animation events of the soldier's controller.
    void PlayAnim();
    void StopAnim();
    void closeLaser();
    void Sounds(std::string gunName);
    void DieSound();
    void WeaponSoundOff();
    void GenerateEnemies();
    void LevelFail();

    void onAlert();
    Coroutine ForWalkState();
    Coroutine ForRunningState();

    static void reflect(Reflect<EnemyBehavior>& r);

private:
    void dressUp();
    void aimSightLine();
    void faceTarget();
    void easeCameraShake();
    void runAlongOtherPath();
    Coroutine coverCycle(float coverMin, float coverMax, float shootMin, float shootMax);
    void takeCover(bool cover);
    void shoot();
    void hitOnFootPlayer(const RaycastHit& hit);
    void hitVehicle(const RaycastHit& hit);
    void placeBullet(glm::vec3 hitPoint);
    void startWalkCycle() { startCoroutine(ForWalkState()); }
    void startRunningCycle() { startCoroutine(ForRunningState()); }
};

}  // namespace hp
