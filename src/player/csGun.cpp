/*
 * Runs the gun from fixedUpdate: the two timers advance, the aim is marked, and a shot goes out if
 * the attack is held and both timers allow it. WeaponFire is a second way in, behind the same
 * timer test. A shot passes through fire, which counts the magazine, then fireFrom for the chosen
 * fire points, then a 2D or 3D ray. The 2D ray just shows a hit effect, while the 3D ray goes to
 * resolveHit, where the struck object's tag picks the damage. Health is kept on the enemy's own
 * component, and damage is divided by the current difficulty.
 */
#include "player/csGun.h"

#include <optional>

#include "level/DroneSys.h"
#include "level/EnemyBehavior.h"
#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "level/VehicleAI.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "player/SceneryHit.h"
#include "player/csBarrelFunction.h"

namespace hp {

HP_COMPONENT(csGun);

namespace {

constexpr float lookReach = 100;
constexpr float aimReach = 1000;
constexpr glm::vec3 tracerTilt{0, 0.05f, 0};
constexpr float soundLife = 0.5f;
constexpr float hitEffectLife = 0.5f;
constexpr float muzzleLife = 0.2f;
constexpr float caseLife = 4;
constexpr float bodyLife = 5.5f;
constexpr float explosionLife = 5;
constexpr int tintImages = 5;
constexpr Color onEnemy{1, 0, 0, 1};

// These values index smokePArticle, so their order must match the order in which that array is
// filled.
enum Impact { Scenery = 0, Soldier = 1, Container = 2 };

const glm::quat unrotated{1, 0, 0, 0};

bool isEnemyTag(const std::string& tag) {
    return tag == "EnemyBody" || tag == "EnemyHead" || tag == "drone" || tag == "EnemyVehicle";
}

// A missing object or Animator is skipped, which lets callers pass the result of child() or get()
// unchecked.
void trigger(GameObject* object, const char* name) {
    if (!object) return;
    if (auto* controller = object->getComponent<Animator>()) controller->setTrigger(name);
}

void showHealth(GameObject* display) { trigger(display, "ShowHealth"); }

// Returns null when no original is set. A life of 0 means that no timed removal is scheduled here,
// so the copy stays until something else removes it.
GameObject* place(const Ref<GameObject>& original, glm::vec3 at, glm::quat rotation, float life = 0) {
    if (!original) return nullptr;
    GameObject* copy = instantiate(*original, at, rotation);
    if (life > 0) destroy(copy, life);
    return copy;
}

// Expects a hit that has passed isEnemyTag: whatever is not a drone or a vehicle is taken for a
// soldier. The soldier's component is looked up through the parents because a head hit lands on a
// child object.
GameObject* healthCanvasOf(const RaycastHit& hit) {
    const std::string& tag = hit.body->tag;
    if (tag == "drone") {
        auto* drone = hit.body->getComponent<DroneSys>();
        return drone ? drone->healthCanvas.get() : nullptr;
    }
    if (tag == "EnemyVehicle") {
        auto* vehicle = hit.body->getComponent<VehicleAI>();
        return vehicle ? vehicle->healthCanvas.get() : nullptr;
    }
    auto* soldier = hit.body->getComponentInParent<EnemyBehavior>();
    return soldier ? soldier->healthCanvas.get() : nullptr;
}

// A kill common to both soldier zones: the count, the hidden first child and the path stopped.
void killSoldier(EnemyBehavior& soldier, GameObject& removed, PathFollower* follower) {
    GamePlayScript::EnemiesRemainig -= 1;
    if (GameObject* first = soldier.gameObject()->child(0)) first->setActive(false);
    // The body stays for 5.5 seconds after the kill, so further rays can still strike it; the
    // Health tests in the hit methods keep it from being counted again.
    destroy(&removed, bodyLife);
    if (soldier.EnemyState == 2 && follower) follower->stop();
}

}  // namespace

void csGun::reflect(Reflect<csGun>& r) {
    reflectGunBase(r);
    r.field("AttackKey", &csGun::AttackKey)
        .field("Bullet", &csGun::Bullet)
        .field("AttackType", &csGun::AttackType)
        .field("BulletType", &csGun::BulletType)
        .field("smokePArticle", &csGun::smokePArticle)
        .field("bulletHole", &csGun::bulletHole)
        .field("FirePointOrder", &csGun::FirePointOrder)
        .field("CrossHair", &csGun::CrossHair)
        .field("HealthCanvasTemp", &csGun::HealthCanvasTemp)
        .field("SpriteShot", &csGun::SpriteShot)
        .field("lookHitPosition", &csGun::lookHitPosition)
        .method("WeaponFire", &csGun::WeaponFire);
}

// The barrel component gets the same key as the gun, so both answer to one AttackKey.
void csGun::awake() { BarrelRotateKeyInput(AttackKey); }

void csGun::fixedUpdate() {
    const float step = Time::deltaTime();
    FireDelay += step;
    // Keeps running below zero once the reload is over. Firing needs a value strictly below 0, so
    // the initial 0 is cleared by the first step of nonzero length.
    ReloadDelay -= step;
    markAim();
    if (attackHeld() && ReloadDelay < 0 && FireDelay > MaxFireDelayTime) {
        FireDelay = 0;
        fire();
    }
    // In the vehicle every soldier is alerted from the start.
    EnemyBehavior::IsPlayerFiring = true;
}

// Applies the same test as fixedUpdate and resets the same FireDelay, so calls from outside cannot
// fire faster than the held key does.
void csGun::WeaponFire() {
    if (ReloadDelay >= 0 || FireDelay <= MaxFireDelayTime) return;
    FireDelay = 0;
    fire();
}

bool csGun::attackHeld() const { return Input::getKey(AttackKey) || csBarrelFunction::isMiniGunShooting; }

// The fire points one shot (or one aim marking) uses, by the attack type.
template <class Visit>
void csGun::forFirePoints(Visit visit) {
    const int count = static_cast<int>(FirePoint.size());
    // Without this return the order case would visit index 0 of an empty list.
    if (count == 0) return;
    switch (AttackType) {
        case AttackState::BothAttack:
            for (int i = 0; i < count; ++i) visit(i);
            break;
        case AttackState::OrderAttack:
            // FirePointOrder is a public, reflected field, so it may hold an index that no longer
            // fits the list; it restarts at 0 in that case.
            if (FirePointOrder < 0 || FirePointOrder >= count) FirePointOrder = 0;
            visit(FirePointOrder);
            // Moves on with wraparound: with three points, 0 leads to 1, 1 to 2, and 2 back to 0.
            FirePointOrder = FirePointOrder + 1 < count ? FirePointOrder + 1 : 0;
            break;
        case AttackState::RandomAttack:
            visit(Random::range(0, count));
            break;
    }
}

// ---- aim marking ----

void csGun::markAim() {
    if (Camera* view = Camera::main())
        if (Transform* holder = view->transform()->parent()) {
            RaycastHit look;
            if (Physics::raycast(holder->position(), holder->forward(), look, lookReach)) lookHitPosition = look.point;
        }
    // The sight shows the last fire point's verdict: tinting it once per step is enough.
    std::optional<bool> onEnemy;
    // An unset fire point leaves the verdict as it was. If none is set, onEnemy stays empty and
    // the crosshair keeps its colour.
    forFirePoints([this, &onEnemy](int i) {
        if (Transform* firePoint = FirePoint[static_cast<std::size_t>(i)].get()) onEnemy = markFirePoint(*firePoint);
    });
    if (onEnemy) tintCrosshair(*onEnemy);
}

// Remembers the canvas it shows in HealthCanvasTemp, so that a later ray that meets no enemy can
// hide it. The field is shared by all fire points, so the last one visited decides what it holds.
bool csGun::markFirePoint(Transform& firePoint) {
    RaycastHit hit;
    if (Physics::raycast(firePoint.position(), firePoint.forward(), hit, aimReach) && isEnemyTag(hit.body->tag)) {
        // Once per new target rather than once per tick, so the log keeps what matters.
        if (hit.collider != markedCollider_.get()) Debug::log(hit.collider->gameObject()->name);
        markedCollider_ = hit.collider;
        HealthCanvasTemp = healthCanvasOf(hit);
        if (HealthCanvasTemp) HealthCanvasTemp->setActive(true);
        return true;
    }
    if (HealthCanvasTemp) HealthCanvasTemp->setActive(false);
    return false;
}

void csGun::tintCrosshair(bool enemy) {
    // The tinted images are the first five children of the crosshair's child 0; children that are
    // missing or carry no Image are passed over.
    GameObject* tints = CrossHair ? CrossHair->child(0) : nullptr;
    if (!tints) return;
    for (int i = 0; i < tintImages; ++i)
        if (GameObject* tint = tints->child(i))
            if (auto* image = tint->getComponent<Image>()) image->color = enemy ? onEnemy : Color::white();
}

// ---- firing ----

void csGun::fire() {
    // Counts calls, not rays: BothAttack with four fire points uses one round for four rays. With
    // MaxBulletAmmo at 30, the 30th call starts the reload and sets the count back to 0, yet still
    // fires, because the timers were tested before this method was entered.
    BulletAmmo += 1;
    if (BulletAmmo >= MaxBulletAmmo) {
        ReloadDelay = MaxReloadDelayTime;
        BulletAmmo = 0;
    }
    forFirePoints([this](int i) { fireFrom(i); });
}

void csGun::fireFrom(int index) {
    Transform* firePoint = FirePoint[static_cast<std::size_t>(index)].get();
    // An unset fire point skips the whole shot, including its muzzle effect, recoil and cartridge
    // case.
    if (!firePoint) return;
    if (BulletType == BulletState::Raycast) {
        if (GameObject* tracer = place(Bullet, firePoint->position(), firePoint->rotation()))
            tracer->transform().setRotation(lookRotation(tracer->transform().forward() + tracerTilt));
        place(RaycastFireSound, firePoint->position(), unrotated, soundLife);
        if (DimissionType == DimissionState::_2D) castRay2D(*firePoint);
        else castRay3D(*firePoint);
    }
    shotTail(index, *firePoint);
}

void csGun::castRay2D(Transform& firePoint) {
    const auto spreadAxis = [] { return static_cast<float>(Random::range(2, -2)) / 50; };
    const glm::vec3 spread{spreadAxis(), spreadAxis(), spreadAxis()};
    const glm::vec3 origin = firePoint.position();
    const glm::vec3 direction = firePoint.forward() + spread;
    // The 2D query takes x and y alone, so the z parts of origin and spread have no effect, and
    // the hit effect is placed at z 0.
    const RaycastHit2D hit = Physics2D::raycast({origin.x, origin.y}, {direction.x, direction.y}, RaycastMaxLength);
    if (hit) place(RaycastHitEffect, {hit.point.x, hit.point.y, 0}, unrotated, hitEffectLife);
}

void csGun::castRay3D(Transform& firePoint) {
    RaycastHit hit;
    if (Physics::raycast(firePoint.position(), firePoint.forward(), hit, RaycastMaxLength)) resolveHit(hit);
}

// One index ties together the fire point, its recoil entry and its case point. A CatridgeCasePoint
// list shorter than FirePoint just ejects no case for the extra points.
void csGun::shotTail(int index, Transform& firePoint) {
    if (isMuzzle) place(Muzzle, firePoint.position(), firePoint.rotation(), muzzleLife);
    BarrelRecoil(index);
    if (isCatridge && index < static_cast<int>(CatridgeCasePoint.size()))
        if (Transform* casePoint = CatridgeCasePoint[static_cast<std::size_t>(index)].get())
            place(CatridgeCase, casePoint->position(), casePoint->rotation(), caseLife);
}

// ---- hit resolution ----

void csGun::resolveHit(const RaycastHit& hit) {
    // Divides every damage range below, so a higher value makes enemies tougher: at 2, a body hit
    // takes 5 to 7.5 health and a head hit 25 to 40.
    const float d = Level_Selection::currentDifficulty;
    if (!hitSoldierBody(hit, d)) hitSoldierHead(hit, d);
    // Runs after a soldier hit as well, since the scenery and vehicle handling does its own tag
    // tests.
    hitScenery(hit, d);
}

bool csGun::hitSoldierBody(const RaycastHit& hit, float d) {
    if (!hit.body->compareTag("EnemyBody")) return false;
    auto* soldier = hit.body->getComponent<EnemyBehavior>();
    // A soldier already at 0 or less is ignored, so EnemiesRemainig drops once per soldier even
    // while the body lies there.
    if (!soldier || soldier->Health <= 0) return false;
    GamePlayScript::starBodyShot = 1;
    effect(Soldier, hit.point);
    fireHitMarker();
    soldier->Health -= Random::range(10 / d, 15 / d);
    showHealth(soldier->EnemyFloatingHealth.get());
    if (soldier->Health <= 0) {
        if (SpriteShot) SpriteShot->setTrigger("bodyShot");
        trigger(hit.body, "Dead");
        killSoldier(*soldier, *hit.body, hit.body->getComponent<PathFollower>());
    }
    return true;
}

bool csGun::hitSoldierHead(const RaycastHit& hit, float d) {
    if (!hit.body->compareTag("EnemyHead")) return false;
    // The head is a child object, so the soldier, its Animator and its PathFollower are all sought
    // through the parents, and on a kill the soldier's whole object is removed rather than the
    // head.
    auto* soldier = hit.body->getComponentInParent<EnemyBehavior>();
    if (!soldier || soldier->Health <= 0) return false;
    GamePlayScript::starHeadShot = 1;
    effect(Soldier, hit.point);
    fireHitMarker();
    soldier->Health -= Random::range(50 / d, 80 / d);
    showHealth(soldier->EnemyFloatingHealth.get());
    if (soldier->Health <= 0) {
        if (SpriteShot) SpriteShot->setTrigger("headShot");
        if (auto* controller = hit.body->getComponentInParent<Animator>()) controller->setTrigger("Dead");
        killSoldier(*soldier, *soldier->gameObject(), hit.body->getComponentInParent<PathFollower>());
    }
    return true;
}

void csGun::hitScenery(const RaycastHit& hit, float d) {
    // The hp:: prefix is needed because inside the class the plain name finds this member and
    // hides the free function. A true result means that the hit is fully dealt with.
    if (hp::hitScenery(hit, smokePArticle, bulletHole, transform()->right())) return;
    const GameObject& struck = *hit.collider->gameObject();
    if (struck.compareTag("drone")) hitDrone(hit, d);
    else if (struck.compareTag("EnemyVehicle")) hitVehicle(hit, d);
}

// Unlike a soldier, a drone is removed at once on its kill. The explosion is a separate object and
// plays on for its own 5 seconds.
void csGun::hitDrone(const RaycastHit& hit, float d) {
    auto* drone = hit.body->getComponent<DroneSys>();
    if (!drone || drone->Health <= 0) return;
    effect(Scenery, hit.point);
    if (drone->healthCanvas) showHealth(drone->healthCanvas->child(1));
    fireHitMarker();
    drone->Health -= Random::range(5 / d, 15 / d);
    if (drone->Health > 0) return;
    if (GameObject* rotors = hit.body->child(1))
        if (auto* spin = rotors->getComponent<Animator>()) spin->setEnabled(false);
    place(drone->Explosive, hit.point, unrotated, explosionLife);
    destroy(hit.body);
}

void csGun::hitVehicle(const RaycastHit& hit, float d) {
    auto* vehicle = hit.body->getComponent<VehicleAI>();
    if (!vehicle || vehicle->Health <= 0) return;
    effect(Scenery, hit.point);
    fireHitMarker();
    if (vehicle->healthCanvas) showHealth(vehicle->healthCanvas->child(1));
    // The same steps as for a drone, but the upper end of the damage is 10 / d instead of 15 / d.
    vehicle->Health -= Random::range(5 / d, 10 / d);
    if (vehicle->Health > 0) return;
    place(vehicle->Explosive, hit.point, unrotated, explosionLife);
    destroy(hit.body);
}

void csGun::fireHitMarker() {
    if (CrossHair) trigger(CrossHair->child(2), "isShooting");
}

// The kind is not range-checked, so pass an Impact value; an empty slot yields null. No life is
// given, so the effect's removal is not scheduled here.
GameObject* csGun::effect(int kind, glm::vec3 at) { return place(smokePArticle[static_cast<std::size_t>(kind)], at, unrotated); }

}  // namespace hp
