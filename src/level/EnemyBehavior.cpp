/*
 * Runs a soldier from patrol to death. The shared flag IsPlayerFiring wakes him: the first fixed
 * tick that sees it calls onAlert, and later ones turn him to his target and cast a ray while
 * isFiringAtTheMoment is set. The cover coroutines only switch animator bools; PlayAnim and
 * StopAnim set and clear the firing flag. A ray that meets a player goes to the on-foot or the
 * vehicle handler, which takes health and schedules LevelFail. Apart from this, update watches
 * Health and sets isDead, which ends the cover cycle.
 */
#include "level/EnemyBehavior.h"

#include "camera/ShakeCamera.h"
#include "camera/ShakeCameraForVehicle.h"
#include "level/GamePlayScript.h"
#include "level/HealthDisplay.h"
#include "level/Level_Selection.h"
#include "level/MiniGun.h"
#include "level/PlayerHit.h"
#include "level/VehiclePlayer.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/paths/path_follower.h"
#include "platform/paths/path_registry.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/random.h"
#include "platform/render/line_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/time.h"
#include "player/PlayerMovement.h"

namespace hp {

HP_COMPONENT(EnemyBehavior);

namespace {

constexpr float shotRange = 100;
constexpr float bulletSpeed = 100;
constexpr float hitShake = 0.5f;
// Equals the default positionShakeSpeed of ShakeCameraForVehicle, so easing returns that camera to
// its usual jitter.
constexpr float restingShake = 0.1f;
constexpr float levelFailDelay = 5;

bool onFoot() { return Level_Selection::currentMode == 1; }

float spreadComponent() { return static_cast<float>(Random::range(-1, 1)); }

// Damage of one hit, divided by the level's difficulty.
float damage(float low, float high) {
    // A larger difficulty weakens the hit: damage(1, 2) draws from 0.5 to 1 at difficulty 2, and
    // from 2 to 4 at 0.5. The value must be above 0.
    const float d = Level_Selection::currentDifficulty;
    return Random::range(low / d, high / d);
}

// The sight line is found by its place among the children, so their order under the muzzle flash
// matters. Callers must expect null.
GameObject* sightLine(const Ref<GameObject>& muzzle) { return muzzle ? muzzle->child(1) : nullptr; }

}  // namespace

void EnemyBehavior::reflect(Reflect<EnemyBehavior>& r) {
    // The name LevelFail is also passed to invoke below, so the two strings must stay equal.
    // ForWalkState and ForRunningState are registered through wrappers that hand the coroutine to
    // startCoroutine.
    r.staticField("IsPlayerFiring", &EnemyBehavior::IsPlayerFiring)
        .field("Health", &EnemyBehavior::Health)
        .field("isDead", &EnemyBehavior::isDead)
        .field("IsAleradyAlerted", &EnemyBehavior::IsAleradyAlerted)
        .field("isFiringAtTheMoment", &EnemyBehavior::isFiringAtTheMoment)
        .field("EnemyState", &EnemyBehavior::EnemyState)
        .field("weapons", &EnemyBehavior::weapons)
        .field("PathName", &EnemyBehavior::PathName)
        .field("muzzleFlash", &EnemyBehavior::muzzleFlash)
        .field("BulletSpawnPoint", &EnemyBehavior::BulletSpawnPoint)
        .field("BulletChoice", &EnemyBehavior::BulletChoice)
        .field("Bullet", &EnemyBehavior::Bullet)
        .field("bodyMaterial", &EnemyBehavior::bodyMaterial)
        .field("legsMaterial", &EnemyBehavior::legsMaterial)
        .field("healthCanvas", &EnemyBehavior::healthCanvas)
        .field("EnemyHealthBar", &EnemyBehavior::EnemyHealthBar)
        .field("EnemyFloatingHealth", &EnemyBehavior::EnemyFloatingHealth)
        .field("randomFire", &EnemyBehavior::randomFire)
        .field("anim", &EnemyBehavior::anim)
        .field("rigid", &EnemyBehavior::rigid)
        .field("Player", &EnemyBehavior::Player)
        .field("VPlayer", &EnemyBehavior::VPlayer)
        .method("PlayAnim", &EnemyBehavior::PlayAnim)
        .method("StopAnim", &EnemyBehavior::StopAnim)
        .method("closeLaser", &EnemyBehavior::closeLaser)
        .method("Sounds", &EnemyBehavior::Sounds)
        .method("DieSound", &EnemyBehavior::DieSound)
        .method("WeaponSoundOff", &EnemyBehavior::WeaponSoundOff)
        .method("GenerateEnemies", &EnemyBehavior::GenerateEnemies)
        .method("LevelFail", &EnemyBehavior::LevelFail)
        .method("onAlert", &EnemyBehavior::onAlert)
        .method("ForWalkState", &EnemyBehavior::startWalkCycle)
        .method("ForRunningState", &EnemyBehavior::startRunningCycle);
}

// Runs each time the soldier is enabled, so he may change clothes when switched off and on again.
void EnemyBehavior::onEnable() { dressUp(); }

void EnemyBehavior::dressUp() {
    // The mesh must be the fourth child, with the legs in material slot 0 and the body in slot 1.
    // With fewer than two slots nothing is changed.
    GameObject* mesh = gameObject()->child(3);
    auto* skin = mesh ? mesh->getComponent<SkinnedMeshRenderer>() : nullptr;
    if (!skin || skin->materials.size() < 2) return;
    // Legs and body are drawn separately, each from 0 to 2, which gives nine combinations.
    const int legs = Random::range(0, 3);
    const int body = Random::range(0, 3);
    skin->materials[0].mainTexture = legsMaterial[static_cast<std::size_t>(legs)];
    skin->materials[1].mainTexture = bodyMaterial[static_cast<std::size_t>(body)];
}

void EnemyBehavior::start() {
    anim = getComponent<Animator>();
    rigid = getComponent<Rigidbody>();
    Player = GameObject::findWithTag("Player");
    VPlayer = GameObject::findWithTag("VehiclePlayer");
    // Hands the configured state to the controller; onAlert later reads it back from there to
    // choose the reaction.
    if (anim) anim->setInteger("State", EnemyState);
    isDead = false;
    IsAleradyAlerted = false;
    // Drawn once here, so one soldier uses the same kind of bullet for all his rifle shots.
    Bullet = BulletChoice[static_cast<std::size_t>(Random::range(0, 4))];
    HealthDisplay{healthCanvas, EnemyHealthBar, EnemyFloatingHealth}.find(*gameObject());
}

void EnemyBehavior::update() {
    if (Health < 0) {
        Health = 0;
        // coverCycle tests this flag and stops starting new rounds once it is set.
        isDead = true;
        if (auto* capsule = getComponent<CapsuleCollider>()) capsule->setEnabled(false);
        // With the capsule off, nothing would hold the body in place, so it is frozen where it
        // died.
        if (rigid) rigid->constraints = RigidbodyConstraints::freezeAll;
    } else {
        // Drawn per frame and not per shot: rays cast in several fixed ticks between two frames
        // share one spread.
        randomFire = {spreadComponent(), spreadComponent(), spreadComponent()};
    }
    HealthDisplay{healthCanvas, EnemyHealthBar, EnemyFloatingHealth}.show(Health);
}

void EnemyBehavior::fixedUpdate() {
    aimSightLine();
    // The tick that raises the alarm does nothing else; turning and shooting begin with the next
    // one. The flag is set even if onAlert finds nothing to start, so the alarm is raised once.
    if (!IsAleradyAlerted && IsPlayerFiring) {
        onAlert();
        IsAleradyAlerted = true;
    } else if (IsPlayerFiring) {
        faceTarget();
        if (isFiringAtTheMoment) shoot();
    }
    easeCameraShake();
}

void EnemyBehavior::aimSightLine() {
    GameObject* line = sightLine(muzzleFlash);
    if (!line || !Player) return;
    const glm::vec3 target = Player->transform().position();
    const float m = muzzleFlash->transform().position().z;
    // The line's first point lies at the z distance from the player to the muzzle plus 2: a muzzle
    // at z 10 and a player at z 4 give 8.
    if (auto* renderer = line->getComponent<LineRenderer>()) renderer->setPosition(0, {0, 0, m - target.z + 2});
    glm::vec3 aim = target;
    // On foot the line points 1.5 above the player's position, the top of the band that shoot aims
    // at.
    if (onFoot()) aim.y += 1.5f;
    if (BulletSpawnPoint) line->transform().setRotation(lookRotation(aim - BulletSpawnPoint->position()));
}

void EnemyBehavior::faceTarget() {
    GameObject* target = onFoot() ? Player.get() : VPlayer.get();
    if (!target) return;
    // Eases from the body's rotation if there is one. The factor reaches 1, a full turn, at a step
    // of 0.02 s.
    const glm::quat from = rigid ? rigid->rotation() : transform()->rotation();
    const glm::quat to = lookRotation(target->transform().position() - transform()->position());
    transform()->setRotation(slerp(from, to, 50 * Time::deltaTime()));
}

void EnemyBehavior::easeCameraShake() {
    if (!onFoot()) return;
    // Each call closes a fixed share of the gap, so the shake fades quickly at first and then
    // slowly: with a step of 0.02 s the factor is 0.1, and 0.5 drops to 0.46.
    const float factor = 5 * Time::deltaTime();
    // The vehicle shake is eased only if no ShakeCamera is found.
    if (auto* shake = PlayerHit::cameraShake<ShakeCamera>())
        shake->positionShakeSpeed = lerp(shake->positionShakeSpeed, restingShake, factor);
    else if (auto* vehicleShake = PlayerHit::cameraShake<ShakeCameraForVehicle>())
        vehicleShake->positionShakeSpeed = lerp(vehicleShake->positionShakeSpeed, restingShake, factor);
}

// Only the walking and the running state get a new movement. In any other state the soldier stays
// as he is, and fixedUpdate still turns him and lets him fire.
void EnemyBehavior::onAlert() {
    if (!anim) return;
    const int state = anim->getInteger("State");
    if (state == 1) {
        anim->setTrigger("StartRunning");
        // A walking soldier starts his cover cycle on the spot; a running one starts his in
        // onTriggerEnter, on reaching a HidePoint.
        startCoroutine(ForWalkState());
    } else if (state == 2) {
        anim->setTrigger("StartRunning");
        runAlongOtherPath();
    }
}

void EnemyBehavior::runAlongOtherPath() {
    auto* follower = getComponent<PathFollower>();
    if (!follower) return;
    follower->moveToPath = true;
    follower->speed = 3;
    // Without looping he runs the new path once and does not patrol it.
    follower->loopType = PathLoopType::none;
    // Swaps between the two paths: a soldier on PathName[0] takes PathName[1], and one on any
    // other path takes PathName[0].
    const std::string& next = follower->pathName == PathName[0] ? PathName[1] : PathName[0];
    follower->setPath(Engine::current().service<PathRegistry>().find(next));
}

// Walkers hide for 4 to 8 s and fire for 0.5 to 2 s; after a run the cover is shorter, 2 to 5 s,
// and the fire lasts 1 to 2 s.
Coroutine EnemyBehavior::ForWalkState() { return coverCycle(4, 8, 0.5f, 2); }

Coroutine EnemyBehavior::ForRunningState() { return coverCycle(2, 5, 1, 2); }

Coroutine EnemyBehavior::coverCycle(float coverMin, float coverMax, float shootMin, float shootMax) {
    // isDead is tested only between rounds, so a soldier who dies during a wait still finishes
    // that round's switches.
    while (!isDead) {
        takeCover(true);
        co_await waitForSeconds(Random::range(coverMin, coverMax));
        takeCover(false);
        co_await waitForSeconds(Random::range(shootMin, shootMax));
    }
}

void EnemyBehavior::takeCover(bool cover) {
    if (!anim) return;
    // Both bools are written together as opposites, so the controller never gets cover and
    // shooting at once from here.
    anim->setBool("Cover", cover);
    anim->setBool("IsShooting", !cover);
}

void EnemyBehavior::onTriggerEnter(Collider& other) {
    if (other.gameObject()->compareTag("HidePoint")) startCoroutine(ForRunningState());
}

void EnemyBehavior::shoot() {
    if (!Player || !BulletSpawnPoint) return;
    const glm::vec3 muzzle = BulletSpawnPoint->position();
    const glm::vec3 aim = Player->transform().position() + glm::vec3(0, Random::range(1.0f, 1.5f), 0);
    RaycastHit hit;
    // The spread is added to the direction, so the ray runs through the aim point moved by
    // randomFire: the error at the player is the same from near and far, and grows beyond him.
    if (!Physics::raycast(muzzle, aim - muzzle + randomFire, hit, shotRange, Physics::allLayers)) return;
    if (!hit.body) return;
    // The tag of the body picks the handler; the handlers then also check the tag of the collider
    // that was struck.
    if (hit.body->compareTag("Player")) hitOnFootPlayer(hit);
    else if (hit.body->compareTag("VehiclePlayer")) hitVehicle(hit);
}

void EnemyBehavior::hitOnFootPlayer(const RaycastHit& hit) {
    // A pistol ray has no effect, neither a bullet nor damage.
    if (weapons == Weapon::Pistol) return;
    auto* movement = hit.body->getComponent<PlayerMovement>();
    // Placed before the checks below, so a rifle bullet is seen even when the hit does no damage.
    if (weapons == Weapon::Rifle) placeBullet(hit.point);
    // The null test must come first, as the last test reads the component. Refusing a player
    // already at 0 keeps later hits from killing him again and scheduling a second LevelFail.
    if (!movement || !hit.collider->gameObject()->compareTag("Player") || movement->PlayerHealth <= 0) return;
    if (auto* shake = PlayerHit::cameraShake<ShakeCamera>()) shake->positionShakeSpeed = hitShake;
    if (weapons == Weapon::Rifle) {
        PlayerHit::bloodSplatter(PlayerHit::hud(0));
        movement->PlayerHealth -= damage(1, 2);
    } else {
        GamePlayScript* level = GamePlayScript::Instance();
        PlayerHit::bloodSplatter(level ? level->HUD[0].get() : nullptr);
        // A sniper hit costs five times what a rifle hit does, before the difficulty divides it.
        movement->PlayerHealth -= damage(5, 10);
    }
    if (movement->PlayerHealth > 0) return;
    // The weapon picks the death name that is passed on: DeadR for the rifle, DeadS for the
    // sniper.
    PlayerHit::killOnFootPlayer(*hit.body, weapons == Weapon::Rifle ? "DeadR" : "DeadS");
    invoke("LevelFail", levelFailDelay);
}

void EnemyBehavior::hitVehicle(const RaycastHit& hit) {
    if (weapons == Weapon::Pistol) return;
    auto* vehicle = hit.body->getComponent<VehiclePlayer>();
    if (weapons == Weapon::Rifle) placeBullet(hit.point);
    if (!vehicle || !hit.collider->gameObject()->compareTag("VehiclePlayer") || vehicle->PlayerHealth <= 0) return;
    PlayerHit::bloodSplatter(PlayerHit::hud(1));
    const float dealt = weapons == Weapon::Rifle ? damage(0.05f, 0.5f) : damage(5, 10);
    // Under the shield the health stays above 0, as checked earlier, so the failure below cannot
    // be scheduled by that hit.
    if (!MiniGun::isShieldAnim) vehicle->PlayerHealth -= dealt;
    if (vehicle->PlayerHealth <= 0) invoke("LevelFail", levelFailDelay);
}

// Only a visual: the player's trigger removes what is tagged "bullet".
void EnemyBehavior::placeBullet(glm::vec3 hitPoint) {
    if (!Bullet) return;
    // shoot has already made sure that BulletSpawnPoint is set; another caller would have to do
    // the same.
    const glm::vec3 muzzle = BulletSpawnPoint->position();
    GameObject* copy = instantiate(*Bullet->gameObject(), muzzle, BulletSpawnPoint->rotation());
    // Bullet is a Rigidbody on the object being copied, so the copy has one too.
    auto* body = copy->getComponent<Rigidbody>();
    const glm::vec3 velocity = glm::normalize(hitPoint - muzzle) * bulletSpeed;
    body->setVelocity(velocity);
    copy->transform().setRotation(lookRotation(velocity));
}

void EnemyBehavior::PlayAnim() {
    if (Animator* muzzle = muzzleFlash ? muzzleFlash->getComponent<Animator>() : nullptr) muzzle->setBool("isMuzzle", true);
    // Set even without a muzzle animator, so a soldier lacking the flash can still shoot.
    isFiringAtTheMoment = true;
}

void EnemyBehavior::StopAnim() {
    isFiringAtTheMoment = false;
    if (Animator* muzzle = muzzleFlash ? muzzleFlash->getComponent<Animator>() : nullptr) muzzle->setBool("isMuzzle", false);
}

void EnemyBehavior::closeLaser() {
    if (GameObject* line = sightLine(muzzleFlash)) line->setActive(false);
}

void EnemyBehavior::Sounds(std::string gunName) {
    // Only the name "sniper", in this exact spelling, has an effect.
    if (gunName != "sniper") return;
    if (GameObject* sniper = GameObject::find("Audio Source Sniper"))
        if (auto* source = sniper->getComponent<AudioSource>()) source->play();
    // Stays 0 when the player or the component is missing, which also suppresses the blood overlay
    // below.
    float health = 0;
    if (onFoot()) {
        auto* movement = Player ? Player->getComponent<PlayerMovement>() : nullptr;
        health = movement ? movement->PlayerHealth : 0;
    } else {
        auto* vehicle = VPlayer ? VPlayer->getComponent<VehiclePlayer>() : nullptr;
        health = vehicle ? vehicle->PlayerHealth : 0;
    }
    if (health > 5) PlayerHit::bloodSplatter(PlayerHit::hud(1));
}

void EnemyBehavior::DieSound() {
    if (auto* source = getComponent<AudioSource>()) source->play();
}

void EnemyBehavior::WeaponSoundOff() {}

void EnemyBehavior::GenerateEnemies() {
    // New enemies come only while some remain to be placed and no object tagged EnemyBody is left,
    // so one group must be gone before the next appears.
    if (GamePlayScript::EnemiesRemainig <= 0 || GameObject::findWithTag("EnemyBody")) return;
    GameObject* scripts = GameObject::findWithTag("scripts");
    if (auto* level = scripts ? scripts->getComponent<GamePlayScript>() : nullptr) level->InstantiateEnemies();
}

void EnemyBehavior::LevelFail() {
    // Reached by invoke after the delay, so the level is looked up again here and may be gone by
    // then.
    if (GamePlayScript* level = GamePlayScript::Instance()) level->Levelfail();
}

}  // namespace hp
