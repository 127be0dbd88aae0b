/*
 * Turns player input into the aiming, firing and movement state that StatesManager holds, and
 * drives the camera's field of view, distance and look ray. The handlers aim and isShoot only
 * latch mouse2 and mouse1; the fixed step reads them, so a press takes effect on the next step.
 * Reloading and weapon switching work on the selected gun and bullet counts, which are static
 * members of HandleShooting. In the weapon arrays and bullet counts, index 0 is the rifle and
 * index 1 the sniper rifle.
 */
#include "player/InputManager.h"

#include <algorithm>

#include "camera/CrosshairManager.h"
#include "camera/FreeCameraLook.h"
#include "camera/ShakeCamera.h"
#include "level/EnemyBehavior.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/game_math.h"
#include "platform/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "platform/ui/slider.h"
#include "player/HandleShooting.h"
#include "player/StatesManager.h"

namespace hp {

HP_COMPONENT(InputManager);

void InputManager::reflect(Reflect<InputManager>& r) {
    r.field("horizontal", &InputManager::horizontal)
        .field("vertical", &InputManager::vertical)
        .field("mouse1", &InputManager::mouse1)
        .field("mouse2", &InputManager::mouse2)
        .field("fire3", &InputManager::fire3)
        .field("normalFov", &InputManager::normalFov)
        .field("aimFov", &InputManager::aimFov)
        .field("targetFov", &InputManager::targetFov)
        .field("curFov", &InputManager::curFov)
        .field("cameraNormalz", &InputManager::cameraNormalz)
        .field("cameraAimingZ", &InputManager::cameraAimingZ)
        .field("targetZ", &InputManager::targetZ)
        .field("actualZ", &InputManager::actualZ)
        .field("curZ", &InputManager::curZ)
        .field("shakeRecoil", &InputManager::shakeRecoil)
        .field("shakeMovement", &InputManager::shakeMovement)
        .field("shakeMin", &InputManager::shakeMin)
        .field("targetShake", &InputManager::targetShake)
        .field("curShake", &InputManager::curShake)
        .field("layerMask", &InputManager::layerMask)
        .field("camProperties", &InputManager::camProperties)
        .field("camPivot", &InputManager::camPivot)
        .field("camTrans", &InputManager::camTrans)
        .field("crosshairManager", &InputManager::crosshairManager)
        .field("shakeCam", &InputManager::shakeCam)
        .field("states", &InputManager::states)
        .field("slider", &InputManager::slider)
        .field("weapons", &InputManager::weapons)
        .field("weaponsToCarry", &InputManager::weaponsToCarry)
        .field("sniperClip", &InputManager::sniperClip)
        .method("aim", &InputManager::aim)
        .method("isShoot", &InputManager::isShoot)
        .method("ReloadWeapon", &InputManager::ReloadWeapon)
        .method("SwitchWeapon", &InputManager::SwitchWeapon)
        .method("RifleSwitch", &InputManager::RifleSwitch)
        .method("SniperSwitch", &InputManager::SniperSwitch);
}

// Both singletons are read once here, so they have to be set before this runs. The hierarchy is
// taken by position: the rig's first child is the pivot, and the pivot's first child is the holder
// moved by easeCameraDistance. Reordering those children would move the wrong object.
void InputManager::start() {
    crosshairManager = CrosshairManager::instace.get();
    camProperties = FreeCameraLook::instance.get();
    if (FreeCameraLook* rig = camProperties.get()) {
        camPivot = rig->transform()->child(0);
        if (camPivot) camTrans = camPivot->child(0);
        if (camPivot) shakeCam = camPivot->gameObject()->getComponentInChildren<ShakeCamera>();
    }
    states = getComponent<StatesManager>();
    // The mask covers every layer except the player's own, so the look ray passes through the
    // player. On layer 8, for example, only bit 8 is cleared. StatesManager receives the same
    // mask.
    layerMask = ~(1 << (gameObject()->layer % 32));
    if (StatesManager* s = states.get()) s->layerMask = layerMask;
}

// refreshStates has to come first: it sets the aiming and shoot flags and the base targetFov that
// the easing steps then use. The look ray goes last so that it starts from the holder position set
// in this step.
void InputManager::fixedUpdate() {
    horizontal = Input::getAxis("Horizontal");
    vertical = Input::getAxis("Vertical");
    refreshStates();
    easeFieldOfView();
    easeCameraDistance();
    easeShake();
    castLookRay();
}

void InputManager::refreshStates() {
    StatesManager* s = states.get();
    if (!s) return;
    // Leaving the ground suspends aiming without clearing mouse2, so the aim resumes on landing if
    // it is still latched.
    s->aiming = s->onGround && mouse2 > 0;
    s->walk = fire3 > 0;
    s->horizontal = horizontal;
    s->vertical = vertical;
    if (s->aiming) {
        Slider* zoom = slider.get();
        // The sniper rifle takes its field of view straight from the zoom slider; without a slider
        // it falls back to aimFov like the rifle.
        targetFov = HandleShooting::selectedGun == "sniper" && zoom ? zoom->value.get() : aimFov;
        s->shoot = mouse1 > 0.5f && !s->reloading;
    } else {
        s->shoot = false;
        targetFov = normalFov;
    }
}

void InputManager::easeFieldOfView() {
    StatesManager* s = states.get();
    // The raise does not build up over a burst, because refreshStates assigns targetFov afresh in
    // each step. With a base of 40 and a raise of 5, the target would stay at 45 for as long as
    // the shot is held.
    if (s && s->shoot) targetFov += fireFovRaise;
    curFov = easeToward(curFov, targetFov, fovRate, Time::deltaTime());
    if (Camera* cam = Camera::main()) cam->fieldOfView = curFov;
}

// Nothing moves actualZ: the aim zoom comes from the field of view, and the
// holder stays on the pivot where the rig's shake expects it.
void InputManager::easeCameraDistance() {
    StatesManager* s = states.get();
    targetZ = s && s->aiming ? cameraAimingZ : cameraNormalz;
    curZ = easeToward(curZ, actualZ, zoomRate, Time::deltaTime());
    if (Transform* holder = camTrans.get()) holder->setLocalPosition({0, 0, curZ});
}

void InputManager::easeShake() {
    StatesManager* s = states.get();
    // Recoil takes precedence over movement, and movement over the resting minimum.
    if (s && s->shoot) targetShake = shakeRecoil;
    else if (vertical != 0) targetShake = shakeMovement;
    else targetShake = shakeMin;
    curShake = easeToward(curShake, targetShake, shakeRate, Time::deltaTime());
}

void InputManager::castLookRay() {
    StatesManager* s = states.get();
    Transform* holder = camTrans.get();
    if (!s || !holder) return;
    glm::vec3 origin = holder->position();
    glm::vec3 direction = holder->forward();
    // lookPosition is a point at a fixed distance along the view whatever stands in between, while
    // lookHitPosition is the surface the ray meets, or that same far point when it meets nothing.
    s->lookPosition = origin + direction * lookDistance;
    RaycastHit hit;
    s->lookHitPosition = Physics::raycast(origin, direction, hit, lookRayLength, layerMask) ? hit.point
                                                                                            : s->lookPosition;
}

void InputManager::aim(bool isAim) {
    // An empty sniper rifle cannot be aimed. This path only drops the latch; the weapon model and
    // crosshair are put back by ReloadWeapon.
    if (HandleShooting::isSniperEmpty && HandleShooting::selectedGun != "rifle") {
        mouse2 = 0;
        return;
    }
    StatesManager* s = states.get();
    bool sniper = HandleShooting::selectedGun == "sniper";
    // A reload in progress is handled like letting go of the aim, even when the call asks to aim.
    if (!isAim || (s && s->reloading)) {
        mouse2 = 0;
        if (Animator* anim = animator()) anim->setBool("isHiding", true);
        applyCrosshair(0);
        if (sniper) {
            if (weapons[1]) weapons[1]->setActive(true);
            showZoomSlider(false);
        }
        enableMainCameraShake(false);
        return;
    }
    mouse2 = 1;
    if (Animator* anim = animator()) anim->setBool("isHiding", false);
    if (sniper) {
        // The rifle model is hidden while aiming down the scope, and the zoom slider takes its
        // place on screen. Lowering the aim reverses both.
        if (weapons[1]) weapons[1]->setActive(false);
        showZoomSlider(true);
    }
    applyCrosshair(sniper ? 1 : 0);
    enableMainCameraShake(true);
}

// With an empty sniper rifle, either a press or a release becomes a reload request and mouse1 is
// left as it was. Otherwise a shot needs the aim latched by aim; a press without it clears mouse1,
// just as a release does.
void InputManager::isShoot(bool isShooting) {
    if (HandleShooting::isSniperEmpty && HandleShooting::selectedGun != "rifle") {
        ReloadWeapon();
        return;
    }
    if (isShooting && mouse2 == 1) {
        if (HandleShooting::selectedGun == "sniper") {
            if (auto* source = getComponent<AudioSource>()) {
                source->clip = sniperClip;
                source->play();
            }
        }
        mouse1 = 1;
        EnemyBehavior::IsPlayerFiring = true;
    } else {
        mouse1 = 0;
    }
}

// Bullets are refilled at once, without waiting for the animation. The rifle can be topped up from
// any count below a full magazine, so 12 left still reloads, while the sniper rifle reloads only
// when its single round is gone.
void InputManager::ReloadWeapon() {
    std::array<int, 2>& bullets = HandleShooting::curBullets;
    if (HandleShooting::selectedGun == "rifle") {
        if (bullets[0] >= fullMagazine) return;
        if (Animator* anim = animator()) anim->setTrigger("Reload");
        playReloadSound();
        bullets[0] = fullMagazine;
    } else if (HandleShooting::selectedGun == "sniper") {
        if (bullets[1] > 0) return;
        if (Animator* anim = animator()) anim->setTrigger("Reload");
        playReloadSound();
        bullets[1] = 1;
        if (weapons[1]) weapons[1]->setActive(true);
        applyCrosshair(0);
    }
}

void InputManager::SwitchWeapon() {
    if (Animator* anim = animator()) anim->setTrigger("Switch");
    bool toSniper = HandleShooting::selectedGun == "rifle";
    // The selection changes before aim(false), so that call already acts on the new gun. The
    // models are swapped only after switchDelay.
    HandleShooting::selectedGun = toSniper ? "sniper" : "rifle";
    aim(false);
    applyCrosshair(0);
    // The routines are started by name, and the strings match those registered in reflect;
    // renaming a method means changing both.
    invoke(toSniper ? "SniperSwitch" : "RifleSwitch", switchDelay);
}

// Shows the rifle in hand and the sniper rifle as the carried weapon, hiding the opposite pair.
// SniperSwitch is the mirror image.
void InputManager::RifleSwitch() {
    if (weapons[0]) weapons[0]->setActive(true);
    if (weapons[1]) weapons[1]->setActive(false);
    if (weaponsToCarry[0]) weaponsToCarry[0]->setActive(false);
    if (weaponsToCarry[1]) weaponsToCarry[1]->setActive(true);
}

void InputManager::SniperSwitch() {
    if (weapons[1]) weapons[1]->setActive(true);
    if (weapons[0]) weapons[0]->setActive(false);
    if (weaponsToCarry[1]) weaponsToCarry[1]->setActive(false);
    if (weaponsToCarry[0]) weaponsToCarry[0]->setActive(true);
}

void InputManager::applyCrosshair(int index) {
    if (CrosshairManager* registry = crosshairManager.get()) {
        // The index is stored first so that the repeated start call runs with the new choice.
        registry->index = index;
        registry->start();
    }
}

void InputManager::enableMainCameraShake(bool on) {
    Camera* cam = Camera::main();
    // The shake component is looked for on the main camera's parent, and nothing happens if any
    // link in that chain is absent.
    GameObject* holder = cam ? cam->gameObject()->parent() : nullptr;
    if (ShakeCamera* shake = holder ? holder->getComponent<ShakeCamera>() : nullptr) shake->setEnabled(on);
}

void InputManager::showZoomSlider(bool shown) {
    if (Slider* zoom = slider.get()) zoom->gameObject()->setActive(shown);
}

void InputManager::playReloadSound() {
    // The sound source is found by object name on each reload, so renaming that scene object
    // silences it without an error.
    GameObject* reload = GameObject::find("reload");
    if (AudioSource* source = reload ? reload->getComponent<AudioSource>() : nullptr) source->play();
}

Animator* InputManager::animator() const { return getComponent<Animator>(); }

}  // namespace hp
