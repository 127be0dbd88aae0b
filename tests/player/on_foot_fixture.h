/*
 * Builds a small on-foot scene in code, so that input and shooting can be tested without scene
 * files. The constructor first resets static game state that would otherwise carry over from an
 * earlier test, then makes the ground, crosshairs, camera rig, reload sound and player, and runs
 * one frame so that the components have started. From there a test calls the input manager
 * directly, advances time with frames() and can place a soldier as a target. Objects whose
 * components need filled-in fields are kept inactive until those fields are set.
 */
#pragma once
#include <string>

#include "camera/CrosshairManager.h"
#include "camera/FreeCameraLook.h"
#include "camera/ShakeCamera.h"
#include "level/EnemyBehavior.h"
#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/player_prefs.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"
#include "player/HandleShooting.h"
#include "player/InputManager.h"
#include "player/StatesManager.h"

namespace hp::testing {

// The player's controller as far as input and shooting use it: the reload and
// switch states with their hooks, left again at their ends.
inline const char* playerController = R"({
  "parameters": [{"name": "isHiding", "type": "bool"}, {"name": "Reloading", "type": "bool"},
                 {"name": "Switching", "type": "bool"}, {"name": "isFire", "type": "bool"},
                 {"name": "Reload", "type": "trigger"}, {"name": "Switch", "type": "trigger"}],
  "layers": [{"default": "Idle", "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Reload", "length": 1, "hooks": ["reloadingbehaviorAnim"]},
      {"name": "Switch", "length": 0.5, "hooks": ["switchBehaviorAnim"]}],
    "transitions": [
      {"from": "Idle", "to": "Reload", "conditions": [{"param": "Reload", "op": "true"}]},
      {"from": "Idle", "to": "Switch", "conditions": [{"param": "Switch", "op": "true"}]},
      {"from": "Reload", "to": "Idle", "exitTime": 1},
      {"from": "Switch", "to": "Idle", "exitTime": 1}]}]})";

// The on-foot player on open ground, looking along +z through its aim camera
// rig, with a crosshair registry of two crosshairs, the four weapon models and
// the zoom slider. One frame is one fixed step.
struct OnFoot {
    // The tests count time in these frames: 50 of them make one second.
    static constexpr float step = 0.02f;
    static constexpr int playerLayer = 8;

    Engine engine;
    GameObject* player = nullptr;
    Animator* anim = nullptr;
    StatesManager* states = nullptr;
    InputManager* input = nullptr;
    HandleShooting* shooting = nullptr;
    CrosshairManager* crosshairs = nullptr;
    ShakeCamera* shake = nullptr;
    Slider* zoom = nullptr;
    AudioSource* reloadSound = nullptr;

    explicit OnFoot(float difficulty = 1) {
        // The difficulty, mode, enemy count, star counters and firing flag are statics that
        // outlive a fixture, so they are set before any object is made that could read them.
        Level_Selection::currentDifficulty = difficulty;
        Level_Selection::currentMode = 1;
        GamePlayScript::EnemiesRemainig = 10;
        GamePlayScript::starBodyShot = GamePlayScript::starHeadShot = 0;
        EnemyBehavior::IsPlayerFiring = false;
        // A fixed seed gives the random draws the same sequence in each run.
        Random::initState(11);
        GameObject* ground = engine.create("Ground");
        // The box is 0.2 thick and centred at -0.1, which puts its top at y = 0, level with the
        // player's feet.
        ground->transform().setPosition({0, -0.1f, 0});
        ground->addComponent<BoxCollider>()->size = {200, 0.2f, 200};
        makeCrosshairs();
        makeCameraRig();
        reloadSound = engine.create("reload")->addComponent<AudioSource>();
        // With automatic play off, a playing source means that a reload started it.
        reloadSound->playOnAwake = false;
        reloadSound->clip.name = "reload";
        makePlayer();
        // The first frame lets the components start, so a test can use them as soon as the
        // constructor returns.
        engine.frame(step);
    }

    void makeCrosshairs() {
        GameObject* registry = engine.create("Crosshairs");
        // The registry stays inactive while its list is filled, so the component wakes with both
        // crosshairs in place.
        registry->setActive(false);
        crosshairs = registry->addComponent<CrosshairManager>();
        // The order fixes the indexes: the plain crosshair is 0 and the scope is 1.
        for (const char* name : {"Crosshair", "SniperScope"})
            crosshairs->crosshairs.push_back(engine.create(name, registry)->addComponent<Crosshair>());
        registry->setActive(true);
    }
    // The rig is a chain in which a parent moves what hangs below it: the root turns, the pivot
    // lifts the view to 1.6, the holder carries the shake, and the camera comes last.
    void makeCameraRig() {
        GameObject* rig = engine.create("AimCameraRig");
        rig->addComponent<FreeCameraLook>();
        GameObject* pivot = engine.create("Pivot", rig);
        pivot->transform().setLocalPosition({0, 1.6f, 0});
        GameObject* holder = engine.create("CameraHolder", pivot);
        shake = holder->addComponent<ShakeCamera>();
        GameObject* camera = engine.create("Camera", holder);
        // The main camera is looked up by this tag, and the tests read its field of view.
        camera->tag = "MainCamera";
        camera->addComponent<Camera>();
    }
    void makePlayer() {
        player = engine.create("Player");
        // Components added to an inactive object do not wake yet, which leaves time to set the
        // controller, muzzle, weapons and slider before they run.
        player->setActive(false);
        player->tag = "Player";
        player->layer = playerLayer;
        player->addComponent<CapsuleCollider>();
        anim = player->addComponent<Animator>();
        // Goes through the reflected field, so the JSON is read the way the type system reads a
        // field's value.
        typeOf<Animator>().findField("controller")->set(anim, Json::parse(playerController), ReadContext{});
        player->addComponent<AudioSource>()->playOnAwake = false;
        states = player->addComponent<StatesManager>();
        input = player->addComponent<InputManager>();
        shooting = player->addComponent<HandleShooting>();
        shooting->fireRate = 0.1f;
        GameObject* muzzle = engine.create("Muzzle", player);
        muzzle->transform().setLocalPosition({0.3f, 1.4f, 0.6f});
        shooting->bulletSpawnPoint = &muzzle->transform();
        // Slot 0 is the rifle and slot 1 the sniper rifle, the same order as in the bullet counts.
        for (std::size_t w = 0; w < 2; ++w) {
            input->weapons[w] = engine.create(w == 0 ? "Rifle" : "Sniper", player);
            input->weaponsToCarry[w] = engine.create(w == 0 ? "StowedRifle" : "StowedSniper", player);
        }
        // Starts with the rifle in hand and the sniper rifle stowed, so the opposite model of each
        // pair is hidden.
        input->weapons[1]->setActive(false);
        input->weaponsToCarry[0]->setActive(false);
        GameObject* slider = engine.create("Zoom");
        zoom = slider->addComponent<Slider>();
        zoom->minValue = 10;
        // Values a test gives the zoom should stay within 10 and 35.
        zoom->maxValue = 35;
        zoom->value = 20;
        // The slider starts hidden, since it belongs to the scoped view; aiming the sniper rifle
        // brings it up.
        slider->setActive(false);
        input->slider = zoom;
        // Activation comes last, because it wakes the components with whatever has been set by
        // then.
        player->setActive(true);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(step);
    }
    // Switching toggles between the two guns, so it is skipped when the wanted one is already
    // selected. The 40 frames are 0.8 s, which outlasts both the half-second model change and the
    // 0.5 s switch state; the last frame lets the aim reach the state record.
    void aimWith(const std::string& gun) {
        if (HandleShooting::selectedGun != gun) {
            input->SwitchWeapon();
            frames(40);
        }
        input->aim(true);
        frames(1);
    }

    // An enemy soldier standing `distance` ahead of the muzzle, in the line of fire.
    EnemyBehavior* soldierAhead(float distance = 10) {
        GameObject* body = engine.create("EnemySoldier");
        body->tag = "EnemyBody";
        // The distance is measured from the world origin, where the player stands: at 10 the
        // body's centre is 9.4 past the muzzle, which sits at z = 0.6.
        body->transform().setPosition({0, 0, distance});
        auto* capsule = body->addComponent<CapsuleCollider>();
        // The capsule spans 0 to 1.4 and the head sphere 1.42 to 1.82, so they do not overlap and
        // a level shot meets one or the other.
        capsule->center = {0, 0.7f, 0};  // up to the neck, the head above it
        capsule->radius = 0.4f;
        capsule->height = 1.4f;
        // Kinematic, so gravity and hits do not move the target out of the line of fire.
        body->addComponent<Rigidbody>()->isKinematic = true;
        auto* soldier = body->addComponent<EnemyBehavior>();
        GameObject* head = engine.create("Head", body);
        // The head is a child with its own collider and tag, which lets a hit on it be told from
        // one on the body.
        head->tag = "EnemyHead";
        head->transform().setLocalPosition({0, 1.62f, 0});
        head->addComponent<SphereCollider>()->radius = 0.2f;
        return soldier;
    }
    // Where the soldier's head or chest is, as the camera's look point.
    void lookAt(glm::vec3 point) { states->lookHitPosition = point; }
};

}  // namespace hp::testing
