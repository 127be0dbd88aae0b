/*
 * Runs the player's weapons. Each fixed step copies the trigger state, marks what the muzzle ray
 * points at and lets the selected gun fire. A round goes through RaycastShoot, which passes the
 * hit to the scenery and target handlers, where damage is drawn and deaths are counted. With one
 * enemy or none left on the count, a hit on a soldier starts the bullet camera instead: time
 * slows, later rounds are no longer resolved, and the lastBullet coroutine finishes the kill and
 * ends the level. Gun choice, ammunition and some slow-motion flags are static, so awake and start
 * must reset them.
 */
#include "player/HandleShooting.h"

#include <glm/geometric.hpp>

#include "camera/FreeCameraLook.h"
#include "camera/CrosshairManager.h"
#include "camera/ShakeCamera.h"
#include "level/DroneSys.h"
#include "level/EnemyBehavior.h"
#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "level/VehicleAI.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/log.h"
#include "platform/number_format.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/particles/particle_system.h"
#include "platform/player_prefs.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/InputManager.h"
#include "player/PlayerMovement.h"
#include "player/SceneryHit.h"
#include "player/StatesManager.h"

namespace hp {

HP_COMPONENT(HandleShooting);

// The strings given to invoke in this class (destroySlowMotion, stopSlowMotion, levelComplete) are
// names registered here, so keep the two in step. The name lastBullet stands for startLastBullet,
// not for the coroutine.
void HandleShooting::reflect(Reflect<HandleShooting>& r) {
    r.staticField("selectedGun", &HandleShooting::selectedGun)
        .staticField("curBullets", &HandleShooting::curBullets)
        .staticField("isSniperEmpty", &HandleShooting::isSniperEmpty)
        .staticField("isSlowMoTrue", &HandleShooting::isSlowMoTrue)
        .staticField("EndSlowMobullet", &HandleShooting::EndSlowMobullet)
        .field("states", &HandleShooting::states)
        .field("shoot", &HandleShooting::shoot)
        .field("fireRate", &HandleShooting::fireRate)
        .field("timer", &HandleShooting::timer)
        .field("emptyGun", &HandleShooting::emptyGun)
        .field("bulletSpawnPoint", &HandleShooting::bulletSpawnPoint)
        .field("muzzleVelocity", &HandleShooting::muzzleVelocity)
        .field("bullet", &HandleShooting::bullet)
        .field("bulletS", &HandleShooting::bulletS)
        .field("smokePArticle", &HandleShooting::smokePArticle)
        .field("muzzle", &HandleShooting::muzzle)
        .field("casingPrefab", &HandleShooting::casingPrefab)
        .field("caseSpawn", &HandleShooting::caseSpawn)
        .field("bulletHole", &HandleShooting::bulletHole)
        .field("weaponAnim", &HandleShooting::weaponAnim)
        .field("CrossHair", &HandleShooting::CrossHair)
        .field("SpriteShot", &HandleShooting::SpriteShot)
        .field("BulletsText", &HandleShooting::BulletsText)
        .field("HealthCanvasTemp", &HandleShooting::HealthCanvasTemp)
        .field("sniperDifficulties", &HandleShooting::sniperDifficulties)
        .field("rifleDifficulties", &HandleShooting::rifleDifficulties)
        .field("isSlowMo", &HandleShooting::isSlowMo)
        .field("finishSlowMo", &HandleShooting::finishSlowMo)
        .field("flashSlowMotion", &HandleShooting::flashSlowMotion)
        .method("RaycastShoot", &HandleShooting::RaycastShoot)
        .method("stopSlowMotion", &HandleShooting::stopSlowMotion)
        .method("destroySlowMotion", &HandleShooting::destroySlowMotion)
        .method("lastBullet", &HandleShooting::startLastBullet)
        .method("levelComplete", &HandleShooting::levelComplete);
}

void HandleShooting::awake() {
    // The divisors are worked out once here and read by drawDamage for each hit, so a preference
    // or difficulty changed later does not alter them.
    float difficulty = Level_Selection::currentDifficulty;
    sniperDifficulties = sniperDivisor(PlayerPrefs::getInt("sniper"), difficulty);
    rifleDifficulties = rifleDivisor(PlayerPrefs::getInt("rifle"), difficulty);
    isSlowMo = false;
    isSlowMoTrue = false;
    EndSlowMobullet = false;
    finishSlowMo = false;
}

void HandleShooting::start() {
    states = getComponent<StatesManager>();
    selectedGun = "rifle";
    // Index 0 counts the rifle's rounds and index 1 the sniper's, which holds a single round.
    curBullets = {fullMagazine, 1};
    isSniperEmpty = false;
}

void HandleShooting::update() {
    if (Text* label = BulletsText.get()) label->text = plainNumber(curBullets[sniper() ? 1 : 0]);
    holdSlowMotion();
}

void HandleShooting::fixedUpdate() {
    StatesManager* s = states.get();
    // Without a StatesManager shoot stays false, so neither gun fires, though the aim is still
    // marked.
    shoot = s && s->shoot;
    markAim();
    if (selectedGun == "rifle") fireRifle();
    else if (sniper()) fireSniper();
}

// Enemy projectiles that reach the player are gone at once.
void HandleShooting::onTriggerEnter(Collider& other) {
    if (other.gameObject()->compareTag("bullet")) destroy(other.gameObject());
}

// ---- HUD aim marking ----

void HandleShooting::markAim() {
    RaycastHit hit;
    bool struck = bulletSpawnPoint && Physics::raycast(muzzlePosition(), aimDirection(), hit, markRayLength);
    GameObject* display = nullptr;
    if (struck) {
        // The tag is read from the body that was hit. A matching tag is enough to count as aiming
        // at an enemy: if the component is missing, display stays null but the crosshair still
        // turns red.
        GameObject& body = *hit.body;
        if (body.compareTag("drone")) {
            if (auto* drone = body.getComponent<DroneSys>()) display = drone->healthCanvas.get();
        } else if (body.compareTag("EnemyVehicle")) {
            if (auto* vehicle = body.getComponent<VehicleAI>()) display = vehicle->healthCanvas.get();
        } else if (body.compareTag("EnemyBody") || body.compareTag("EnemyHead")) {
            if (auto* soldier = body.getComponent<EnemyBehavior>()) display = soldier->healthCanvas.get();
        } else {
            // Walls and other things count as no hit, so the health display shown last is hidden
            // and the crosshair goes white.
            struck = false;
        }
    }
    if (struck) {
        Debug::log(hit.collider->gameObject()->name);
        HealthCanvasTemp = display;
        if (display) display->setActive(true);
    } else if (GameObject* shown = HealthCanvasTemp.get()) {
        shown->setActive(false);
    }
    tintCrosshair(struck);
}

void HandleShooting::tintCrosshair(bool onEnemy) {
    GameObject* images = CrossHair ? CrossHair->child(0) : nullptr;
    if (!images) return;
    Color tint = onEnemy ? Color{1, 0, 0, 1} : Color::white();
    // Tints at most the first five children and passes over those without an Image.
    for (int i = 0; i < 5 && i < images->childCount(); ++i)
        if (auto* image = images->child(i)->getComponent<Image>()) image->color = tint;
}

// ---- firing ----

void HandleShooting::fireRifle() {
    Animator* anim = getComponent<Animator>();
    if (!shoot) {
        // A negative timer lets the next pull fire on its first step instead of waiting out the
        // rest of fireRate.
        timer = -1;
        if (anim) anim->setBool("isFire", false);
        if (weaponAnim) weaponAnim->setBool("isShooting", false);
        return;
    }
    // The step that brings the timer down to 0 returns as well. With a fireRate of 0.25 and a
    // deltaTime of 0.125, the two steps after a shot only count down and the third one fires.
    if (timer > 0) {
        if (anim) anim->setBool("isFire", true);
        timer -= Time::deltaTime();
        return;
    }
    if (curBullets[0] < 1) {
        reloadEmpty(0);
    } else {
        if (weaponAnim) weaponAnim->setBool("isShooting", true);
        if (anim) anim->setBool("isFire", true);
        if (!muzzle.empty() && muzzle[0])
            if (auto* flash = muzzle[0]->getComponent<ParticleSystem>()) flash->emit(1);
        // A fired round clears the note that reloadEmpty left, so the next empty magazine again
        // takes two tries to reload.
        emptyGun = false;
        ejectCase();
        // Once the bullet camera has started, a round still plays its effects and is used up, but
        // it hits nothing.
        if (!finishSlowMo) RaycastShoot();
        curBullets[0] -= 1;
    }
    // Set after an empty try too. A trigger held on an empty rifle therefore notes it first and
    // reloads when fireRate has run out.
    timer = fireRate;
}

void HandleShooting::fireSniper() {
    if (curBullets[1] <= 0) isSniperEmpty = true;
    if (!shoot) {
        timer = -1;
        return;
    }
    if (timer > 0) {
        timer -= Time::deltaTime();
        return;
    }
    if (curBullets[1] < 1) {
        reloadEmpty(1);
    } else {
        Debug::log(plainNumber(curBullets[1]));
        emptyGun = false;
        if (!finishSlowMo) RaycastShoot();
        curBullets[1] -= 1;
        // Zeroes the input's mouse1 after each sniper round; the rifle has no such reset and goes
        // on firing while shoot stays true.
        if (auto* input = getComponent<InputManager>()) input->mouse1 = 0;
    }
    timer = fireRate;
}

// The first pull on an empty weapon only notes it; the next one reloads.
void HandleShooting::reloadEmpty(int weapon) {
    if (!emptyGun) {
        emptyGun = true;
        return;
    }
    if (weapon == 1) {
        if (CrosshairManager* registry = CrosshairManager::instace.get()) {
            // The index is set first because start runs on the next line and must find it at 0.
            registry->index = 0;
            registry->start();
        }
    }
    if (auto* anim = getComponent<Animator>()) anim->setTrigger("Reload");
    // The rounds are back in the same step that triggers the animation, so the count does not wait
    // for it to play out. emptyGun stays set until a round is fired.
    curBullets[static_cast<std::size_t>(weapon)] = weapon == 0 ? fullMagazine : 1;
}

void HandleShooting::ejectCase() {
    if (!casingPrefab || !caseSpawn) return;
    GameObject* shell = instantiate(*casingPrefab, caseSpawn->position(), caseSpawn->rotation());
    auto* body = shell->getComponent<Rigidbody>();
    if (!body) return;
    glm::vec3 side = glm::normalize(transform()->right());
    // The push follows the player's right side, not the casing's, and is stronger sideways (2)
    // than upward (1.3). The spin below uses the casing's own right axis.
    body->addForce(2.0f * side + 1.3f * glm::vec3(0, 1, 0), ForceMode::impulse);
    body->addRelativeTorque(1.5f * shell->transform().right(), ForceMode::impulse);
}

// ---- shot resolution ----

void HandleShooting::RaycastShoot() {
    // The shake is set before the ray is cast, so a shot that misses shakes the camera too.
    Camera* cam = Camera::main();
    if (ShakeCamera* shake = cam ? cam->gameObject()->getComponentInParent<ShakeCamera>() : nullptr)
        shake->positionShakeSpeed = shotShakeSpeed;
    RaycastHit hit;
    int mask = states ? states->layerMask : Physics::defaultRaycastLayers;
    // A miss ends the shot here, with no bullet, no scenery effect and no damage.
    if (!bulletSpawnPoint || !Physics::raycast(muzzlePosition(), aimDirection(), hit, shotRayLength, mask)) return;
    GameObject& struck = *hit.collider->gameObject();
    // Any hit on the last soldier counts, not just a deadly one: lastBullet later sets his Health
    // to 0 whatever is left of it.
    if ((struck.compareTag("EnemyHead") || struck.compareTag("EnemyBody")) && GamePlayScript::EnemiesRemainig <= 1)
        isSlowMo = true;
    if (isSlowMo) {
        startBulletCamera(hit);
        // Leaving here keeps hitTarget from also taking this soldier's health and lowering the
        // enemy count for the same shot.
        return;
    }
    // The bullet is launched toward the point already struck; the lines below resolve the hit from
    // the ray without waiting for it to arrive.
    if (!sniper()) launchBullet(bullet, hit.point, muzzleVelocity);
    hitScenery(hit);
    hitTarget(hit);
}

// Reads bulletSpawnPoint unchecked, so a caller must test it first, as markAim and RaycastShoot do
// before they cast their rays.
glm::vec3 HandleShooting::muzzlePosition() const { return bulletSpawnPoint->position(); }

// The result is not normalized: from a muzzle at (0, 1, 0) to a look point at (0, 1, 10) it is (0,
// 0, 10). Without a StatesManager the player's forward axis is used.
glm::vec3 HandleShooting::aimDirection() const {
    glm::vec3 look = states ? states->lookHitPosition : muzzlePosition() + transform()->forward();
    return look - muzzlePosition();
}

void HandleShooting::launchBullet(const Ref<Rigidbody>& prototype, glm::vec3 hitPoint, float speed) {
    if (!prototype) return;
    GameObject* shot = instantiate(*prototype->gameObject(), muzzlePosition(), bulletSpawnPoint->rotation());
    // The hit point must differ from the muzzle position, since a zero vector has no direction to
    // normalize.
    glm::vec3 velocity = glm::normalize(hitPoint - muzzlePosition()) * speed;
    if (auto* body = shot->getComponent<Rigidbody>()) body->setVelocity(velocity);
    shot->transform().setRotation(lookRotation(velocity));
}

// Gives null for an unset prototype, so test the result before using it.
GameObject* HandleShooting::spawn(const Ref<GameObject>& prototype, glm::vec3 at) const {
    return prototype ? instantiate(*prototype, at, glm::quat(1, 0, 0, 0)) : nullptr;
}

void HandleShooting::hitScenery(const RaycastHit& hit) {
    // The hp:: is needed: a bare hitScenery would find this member instead of the free function.
    hp::hitScenery(hit, smokePArticle, bulletHole, transform()->right());
}

// A target already at 0 health or less is not matched: it takes nothing more.
void HandleShooting::hitTarget(const RaycastHit& hit) {
    // The tag comes from the collider's own object, the component from the body it belongs to. For
    // a head the soldier is searched for upward as well, so the head may be a body of its own
    // below him.
    GameObject& struck = *hit.collider->gameObject();
    GameObject& body = *hit.body;
    if (struck.compareTag("EnemyBody")) {
        auto* soldier = body.getComponent<EnemyBehavior>();
        if (soldier && soldier->Health > 0) return hitSoldierBody(hit, *soldier);
    } else if (struck.compareTag("EnemyHead")) {
        auto* soldier = body.getComponentInParent<EnemyBehavior>();
        if (soldier && soldier->Health > 0) return hitSoldierHead(hit, *soldier);
    } else if (struck.compareTag("drone")) {
        auto* drone = body.getComponent<DroneSys>();
        if (drone && drone->Health > 0) return hitMachine(hit, *drone, ShotTarget::drone);
    } else if (struck.compareTag("EnemyVehicle")) {
        auto* vehicle = body.getComponent<VehicleAI>();
        if (vehicle && vehicle->Health > 0) return hitMachine(hit, *vehicle, ShotTarget::vehicle);
    }
    // Reached when no living target matched above. Humans have no health here: a single hit
    // switches off the capsule and triggers the death animation.
    if (body.compareTag("Humans")) {
        if (auto* capsule = body.getComponent<CapsuleCollider>()) capsule->setEnabled(false);
        if (auto* anim = body.getComponent<Animator>()) anim->setTrigger("die");
    }
}

namespace {

void showHealth(const Ref<GameObject>& healthCanvas) {
    GameObject* display = healthCanvas ? healthCanvas->child(1) : nullptr;
    if (Animator* anim = display ? display->getComponent<Animator>() : nullptr) anim->setTrigger("ShowHealth");
}

// Looks for the capsule on the body itself but for the sphere among its children too, and switches
// off the first one found. A fallen soldier then no longer stops rays with them.
void disableColliders(GameObject& body) {
    if (auto* capsule = body.getComponent<CapsuleCollider>()) capsule->setEnabled(false);
    if (auto* sphere = body.getComponentInChildren<SphereCollider>()) sphere->setEnabled(false);
}

void hideFirstChild(const EnemyBehavior& soldier) {
    if (GameObject* first = soldier.gameObject()->child(0)) first->setActive(false);
}

void fireTrigger(const Ref<Animator>& anim, const char* trigger) {
    if (anim) anim->setTrigger(trigger);
}

}  // namespace

void HandleShooting::hitSoldierBody(const RaycastHit& hit, EnemyBehavior& soldier) {
    GameObject& body = *hit.body;
    // Set by each body hit, whether or not it kills.
    GamePlayScript::starBodyShot = 1;
    // Index 1 is read unchecked, so smokePArticle needs at least two entries; hitMachine uses
    // index 0.
    spawn(smokePArticle[1], hit.point);
    showHealth(soldier.healthCanvas);
    markHit();
    soldier.Health -= drawDamage(ShotTarget::soldierBody);
    // The lines below run once for each soldier, because hitTarget passes on only those with
    // Health above 0. With 30 left and a draw of 40, Health becomes -10 and the count drops by
    // one.
    if (soldier.Health > 0) return;
    disableColliders(body);
    if (auto* anim = body.getComponent<Animator>()) anim->setTrigger("Dead");
    GamePlayScript::EnemiesRemainig -= 1;
    fireTrigger(SpriteShot, "bodyShot");
    if (auto* owner = body.getComponentInParent<EnemyBehavior>()) hideFirstChild(*owner);
    destroy(&body, bodyRemovalDelay);
    // A soldier in EnemyState 2 may be moving along a path, so his follower is stopped to keep the
    // body from travelling on until it is removed.
    if (soldier.EnemyState == 2)
        if (auto* follower = body.getComponent<PathFollower>()) follower->stop();
}

void HandleShooting::hitSoldierHead(const RaycastHit& hit, EnemyBehavior& soldier) {
    GameObject& body = *hit.body;
    GamePlayScript::starHeadShot = 1;
    spawn(smokePArticle[1], hit.point);
    markHit();
    showHealth(soldier.healthCanvas);
    // A sniper's head shot kills at any Health, while the rifle draws damage and may leave him
    // alive.
    if (sniper()) soldier.Health = 0;
    else soldier.Health -= drawDamage(ShotTarget::soldierHead);
    if (soldier.Health > 0) return;
    if (auto* rigid = body.getComponent<Rigidbody>()) rigid->constraints = RigidbodyConstraints::freezeAll;
    disableColliders(body);
    GamePlayScript::EnemiesRemainig -= 1;
    fireTrigger(SpriteShot, "headShot");
    hideFirstChild(soldier);
    // Removes the soldier's whole object, since the body that was hit may be just the head below
    // it. The Animator and PathFollower are searched for upward for the same reason.
    destroy(soldier.gameObject(), bodyRemovalDelay);
    if (auto* anim = body.getComponentInParent<Animator>()) anim->setTrigger("Dead");
    if (soldier.EnemyState == 2)
        if (auto* follower = body.getComponentInParent<PathFollower>()) follower->stop();
    // The sound belongs to a separate object found by name, so it does not depend on the body that
    // is about to be removed.
    GameObject* sound = GameObject::find("headShot");
    if (auto* source = sound ? sound->getComponent<AudioSource>() : nullptr) {
        source->play();
        Debug::log(source->clip.name);
    }
    Debug::log(body.tag.str() + ", " + plainNumber(soldier.Health));
}

// One body serves drones and vehicles, as long as the type has Health, healthCanvas and Explosive;
// kind picks the damage range and the drone's extra step.
template <class Enemy>
void HandleShooting::hitMachine(const RaycastHit& hit, Enemy& enemy, ShotTarget kind) {
    GameObject& body = *hit.body;
    spawn(smokePArticle[0], hit.point);
    if (kind == ShotTarget::drone) {
        showHealth(enemy.healthCanvas);
        markHit();
    } else {
        markHit();
        showHealth(enemy.healthCanvas);
    }
    enemy.Health -= drawDamage(kind);
    if (enemy.Health > 0) return;
    // The Animator on a drone's second child is switched off before the drone is removed.
    if (kind == ShotTarget::drone)
        if (GameObject* rotors = body.child(1))
            if (auto* anim = rotors->getComponent<Animator>()) anim->setEnabled(false);
    if (GameObject* blast = spawn(enemy.Explosive, hit.point)) destroy(blast, explosionLifetime);
    // Removed without the delay that soldiers get. The blast is an object of its own and stays for
    // explosionLifetime.
    destroy(&body);
}

float HandleShooting::drawDamage(ShotTarget target) const {
    // The weapon in hand picks both the range and its matching divisor, and each hit draws a new
    // amount between low and high.
    DamageRange range = damageRange(target, sniper(), sniper() ? sniperDifficulties : rifleDifficulties);
    return Random::range(range.low, range.high);
}

void HandleShooting::markHit() const {
    // The hit marker is child 2 of CrossHair, apart from the images under child 0 that
    // tintCrosshair colours.
    GameObject* marker = CrossHair ? CrossHair->child(2) : nullptr;
    if (auto* anim = marker ? marker->getComponent<Animator>() : nullptr) anim->setTrigger("isShooting");
}

// ---- the bullet camera ----

void HandleShooting::startBulletCamera(const RaycastHit& hit) {
    GameObject& struck = *hit.collider->gameObject();
    // Switches off the look component on each camera rig in the list, so the view is not turned by
    // it during the shot.
    if (GamePlayScript* game = GamePlayScript::Instance())
        for (const Ref<GameObject>& rig : game->sensitvity)
            if (auto* look = rig ? rig->getComponent<FreeCameraLook>() : nullptr) look->setEnabled(false);
    // Stays set until the next awake. Both guns test it before RaycastShoot, so they cannot start
    // a second bullet camera.
    finishSlowMo = true;
    startCoroutine(lastBullet(&struck, struck.compareTag("EnemyHead") ? "EnemyHead" : "EnemyBody"));
    // The delays set the order: the flash goes at 0.05, the hold on the time scale ends at 0.25,
    // and lastBullet resumes after 1.
    invoke("destroySlowMotion", 0.05f);
    if (flashSlowMotion) flashSlowMotion->gameObject()->setActive(true);
    isSlowMoTrue = true;
    // The slow bullet flies at half speed: a muzzleVelocity of 100 gives 50.
    launchBullet(bulletS, hit.point, muzzleVelocity / 2);
    invoke("stopSlowMotion", 0.25f);
}

// Any other time-scale change, a pause included, is overwritten while held.
void HandleShooting::holdSlowMotion() {
    if (!isSlowMoTrue || EndSlowMobullet) return;
    // The two writes add up to a scale of 0.02, and the fixed step becomes 0.02 * 0.02 = 0.0004.
    // Shrinking the step along with the scale keeps the bullet's motion smooth while time is slow.
    Time::setTimeScale(0.015f);
    Time::setTimeScale(Time::timeScale() + 0.005f);
    Time::setFixedDeltaTime(Time::timeScale() * 0.02f);
}

void HandleShooting::destroySlowMotion() {
    // Reads the first HUD entry unchecked, so the list must not be empty when a GamePlayScript
    // exists.
    if (GamePlayScript* game = GamePlayScript::Instance())
        if (game->HUD[0]) game->HUD[0]->setActive(false);
    // In mode 1 the player's health goes back to 100, so damage taken before this moment no longer
    // counts.
    if (Level_Selection::currentMode == 1) {
        GameObject* player = GameObject::findWithTag("Player");
        if (auto* movement = player ? player->getComponent<PlayerMovement>() : nullptr) movement->PlayerHealth = 100;
    }
    if (flashSlowMotion) flashSlowMotion->gameObject()->setActive(false);
}

// Only ends the hold: holdSlowMotion stops writing, and the time scale itself is not changed here.
void HandleShooting::stopSlowMotion() { isSlowMoTrue = false; }

// Both parameters are taken by value so that they live in the coroutine across the wait. The
// object is held as a Ref and asked for only afterwards, because it may have been destroyed in the
// meantime.
Coroutine HandleShooting::lastBullet(Ref<GameObject> obj, std::string name) {
    isSlowMo = false;
    co_await waitForSeconds(1.0f);
    GameObject* target = obj.get();
    if (!target) co_return;
    auto* soldier = target->getComponentInParent<EnemyBehavior>();
    // The slow bullet may have killed him already: one soldier dies once.
    const bool alive = !soldier || soldier->Health > 0;
    // alive must be read before this line, which would make it false for each soldier found.
    if (soldier) soldier->Health = 0;
    // A head lies below the soldier, so his Rigidbody, capsule and Animator are searched for
    // upward; for a body hit they are looked up on the target itself.
    if (name == "EnemyHead") {
        GamePlayScript::starHeadShot = 1;
        if (auto* rigid = target->getComponentInParent<Rigidbody>()) rigid->constraints = RigidbodyConstraints::freezeAll;
        if (auto* sphere = target->getComponent<SphereCollider>()) sphere->setEnabled(false);
        if (auto* capsule = target->getComponentInParent<CapsuleCollider>()) capsule->setEnabled(false);
        if (alive) GamePlayScript::EnemiesRemainig -= 1;
        fireTrigger(SpriteShot, "headShot");
        if (soldier) hideFirstChild(*soldier);
        destroy(target, bodyRemovalDelay);
        if (auto* anim = target->getComponentInParent<Animator>(); anim && alive) anim->setTrigger("Dead");
    } else {
        GamePlayScript::starBodyShot = 1;
        if (auto* rigid = target->getComponent<Rigidbody>()) rigid->constraints = RigidbodyConstraints::freezeAll;
        disableColliders(*target);
        if (auto* anim = target->getComponent<Animator>(); anim && alive) anim->setTrigger("Dead");
        if (alive) GamePlayScript::EnemiesRemainig -= 1;
        fireTrigger(SpriteShot, "bodyShot");
        if (soldier) hideFirstChild(*soldier);
        destroy(target, bodyRemovalDelay);
    }
    // Runs whether or not he was still alive, so the level also ends when the slow bullet killed
    // him first.
    invoke("levelComplete", 2.0f);
    if (soldier && soldier->EnemyState == 2)
        if (auto* follower = target->getComponentInParent<PathFollower>()) follower->stop();
}

void HandleShooting::levelComplete() {
    if (GamePlayScript* game = GamePlayScript::Instance()) game->LevelComplete();
}

}  // namespace hp
