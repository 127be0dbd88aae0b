/*
 * Builds a turret with its gun and barrel components under a camera holder, for tests of firing
 * from a vehicle. The constructor resets the static game state and leaves the turret inactive, so
 * a test can first set more fields, add templates and place targets, and then call begin() to wake
 * the gun and run its first frame. After that, frames() moves time on, and copies() counts what
 * has been spawned from the templates.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "level/EnemyBehavior.h"
#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "player/csBarrelFunction.h"
#include "player/csGun.h"

namespace hp::testing {

// A turret at the origin firing along +z from `firePoints` muzzles side by
// side, under a camera holder that looks the same way; targets are placed in
// front of it. One frame of 0.02 s is one fixed tick.
struct GunRig {
    static constexpr float tick = 0.02f;

    Engine engine;
    GameObject* holder = engine.create("CameraHolder");
    Camera* camera = nullptr;
    GameObject* turret = nullptr;
    csGun* gun = nullptr;
    csBarrelFunction* barrels = nullptr;
    std::vector<GameObject*> prototypes;

    explicit GunRig(int firePoints = 1) {
        EnemyBehavior::IsPlayerFiring = false;
        GamePlayScript::EnemiesRemainig = 5;
        GamePlayScript::starBodyShot = GamePlayScript::starHeadShot = 0;
        Level_Selection::currentDifficulty = 1;
        // The fixed seed makes random draws repeat from run to run.
        Random::initState(11);
        GameObject* view = engine.create("Camera", holder);
        view->tag = "MainCamera";
        camera = view->addComponent<Camera>();
        camera->fieldOfView = 60;
        turret = engine.create("Turret", holder);
        turret->setActive(false);  // fields first, as a scene file gives them
        gun = turret->addComponent<csGun>();
        barrels = turret->addComponent<csBarrelFunction>();
        for (int i = 0; i < firePoints; ++i) {
            GameObject* barrel = engine.create("Barrel" + std::to_string(i), turret);
            // Barrels stand 0.3 apart to the right, so the third is at x = 0.6.
            barrel->transform().setLocalPosition({0.3f * static_cast<float>(i), 0, 0});
            GameObject* muzzle = engine.create("FirePoint", barrel);
            // The muzzle is a child one unit ahead of its barrel, so it follows when the barrel
            // moves.
            muzzle->transform().setLocalPosition({0, 0, 1});
            // Both lists grow in the same pass, so index i means the same barrel in the gun and in
            // the barrel component.
            gun->FirePoint.push_back(&muzzle->transform());
            barrels->Barrel.push_back(&barrel->transform());
        }
        gun->RaycastMaxLength = 200;
        barrels->RecoilForce = 1;
    }
    // Call this once the fields are set: activation wakes the components, and the frame lets them
    // start.
    void begin() {
        turret->setActive(true);
        frames(1);
    }
    // A different dt can be passed to see how the gun behaves when a frame is not one fixed tick
    // long.
    void frames(int n, float dt = tick) {
        for (int f = 0; f < n; ++f) engine.frame(dt);
    }
    // A template to copy, tagged with its name; copies() leaves it out.
    GameObject* prototype(const std::string& name) {
        GameObject* o = engine.create(name);
        o->tag = name;
        prototypes.push_back(o);
        return o;
    }
    // Objects already marked for destruction are left out, though they may still be found by tag.
    // With one template, three copies and one of those being destroyed, the result is 2.
    int copies(const std::string& tag) const {
        int n = 0;
        for (GameObject* o : GameObject::findGameObjectsWithTag(tag))
            n += !o->isDestroying() && std::find(prototypes.begin(), prototypes.end(), o) == prototypes.end();
        return n;
    }
    // The position is the box's centre: with the default depth of 1, a box at z = 10 has its near
    // face at 9.5.
    GameObject* box(const std::string& name, const std::string& tag, glm::vec3 at, glm::vec3 size = {4, 4, 1}) {
        GameObject* o = engine.create(name);
        o->tag = tag;
        o->transform().setPosition(at);
        o->addComponent<BoxCollider>()->size = size;
        return o;
    }
    // Gives the object an animator that knows the named triggers and rests in a looping idle
    // state, so code that sets them finds them declared. The names go into the JSON text as they
    // are, so they must not contain quotes or backslashes.
    Animator* withTriggers(GameObject* o, const std::vector<std::string>& names) {
        std::string parameters;
        // The comma goes before each entry but the first; an empty list leaves a valid empty
        // array.
        for (const std::string& n : names)
            parameters += std::string(parameters.empty() ? "" : ",") + R"({"name": ")" + n + R"(", "type": "trigger"})";
        auto* a = o->addComponent<Animator>();
        typeOf<Animator>().findField("controller")->set(
            a, Json::parse(R"({"parameters": [)" + parameters + R"(], "layers": [{"states": [{"name": "Idle", "loop": true}]}]})"),
            ReadContext{});
        return a;
    }
};

}  // namespace hp::testing
