#pragma once
#include <string>

#include "level/EnemyBehavior.h"
#include "level/GamePlayScript.h"
#include "level/Level_Selection.h"
#include "level/MiniGun.h"
#include "level/VehiclePlayer.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/random.h"
#include "platform/time.h"
#include "player/IkHandler.h"
#include "player/InputManager.h"
#include "player/PlayerMovement.h"

namespace hp::testing {

inline void setController(Animator* animator, const std::string& json) {
    typeOf<Animator>().findField("controller")->set(animator, Json::parse(json), ReadContext{});
}

inline std::string triggers(std::initializer_list<const char*> names) {
    std::string out = R"({"parameters": [)";
    for (const char* n : names) out += std::string(out.back() == '[' ? "" : ",") + R"({"name": ")" + n + R"(", "type": "trigger"})";
    return out + R"(], "layers": [{"states": [{"name": "Idle", "length": 1, "loop": true}]}]})";
}

// A small battlefield: the player (on foot at the origin, or the vehicle
// there in mode 2) and the HUD canvas with its two blood overlays; enemies
// are placed ahead along +z. One frame of 0.02 s is one fixed tick.
struct Battlefield {
    static constexpr float tick = 0.02f;

    Engine engine;
    GameObject* player = nullptr;
    PlayerMovement* movement = nullptr;
    InputManager* input = nullptr;
    IkHandler* ik = nullptr;
    Animator* playerAnim = nullptr;
    GameObject* vehicle = nullptr;
    VehiclePlayer* vehicleHealth = nullptr;
    Animator* blood[2] = {nullptr, nullptr};
    GameObject* failPanel = nullptr;

    explicit Battlefield(int mode = 1, float difficulty = 1) {
        Level_Selection::currentMode = mode;
        Level_Selection::currentDifficulty = difficulty;
        EnemyBehavior::IsPlayerFiring = false;
        MiniGun::isShieldAnim = false;
        Random::initState(5);
        GameObject* canvas = engine.create("Canvas");
        // The level controller only as the holder of the HUD roots; its own ticks stay off.
        GameObject* scripts = engine.create("GamePlay");
        scripts->setActive(false);
        auto* level = scripts->addComponent<GamePlayScript>();
        level->setEnabled(false);
        failPanel = engine.create("FailPanel");
        failPanel->setActive(false);
        level->LevelFailPanel = failPanel;
        scripts->setActive(true);
        for (int i = 0; i < 2; ++i) {
            GameObject* hud = engine.create("HUD" + std::to_string(i), canvas);
            level->HUD[static_cast<std::size_t>(i)] = hud;
            engine.create("Controls", hud);
            blood[i] = engine.create("Blood", hud)->addComponent<Animator>();
            setController(blood[i], triggers({"BloodSplatter"}));
        }
        if (mode == 1) makeOnFootPlayer();
        else makeVehicle();
    }
    void makeOnFootPlayer() {
        player = engine.create("Player");
        player->tag = "Player";
        // Wider than the soldiers' spread, so every shot of a firing window lands.
        auto* body = player->addComponent<BoxCollider>();
        body->size = {6, 6, 1};
        body->center = {0, 1, 0};
        movement = player->addComponent<PlayerMovement>();
        input = player->addComponent<InputManager>();
        input->setEnabled(false);  // its own ticks read the controls; only its requests matter here
        ik = player->addComponent<IkHandler>();
        playerAnim = player->addComponent<Animator>();
        setController(playerAnim, triggers({"DeadR", "DeadS"}));
    }
    void makeVehicle() {
        vehicle = engine.create("Vehicle");
        vehicle->tag = "VehiclePlayer";
        auto* box = vehicle->addComponent<BoxCollider>();
        box->size = {6, 6, 4.2f};
        box->center = {0, 1, 0};
        vehicleHealth = vehicle->addComponent<VehiclePlayer>();
        // The soldiers and vehicles aim at the gunner inside.
        player = engine.create("Gunner", vehicle);
        player->tag = "Player";
        player->transform().setLocalPosition({0, 1.5f, 0});
    }
    void frames(int n, float dt = tick) {
        for (int f = 0; f < n; ++f) engine.frame(dt);
    }
    void seconds(float t) { frames(static_cast<int>(t / tick + 0.5f)); }
    bool splattered(int hud) {
        const bool fired = blood[hud]->getBool("BloodSplatter");
        blood[hud]->resetTrigger("BloodSplatter");
        return fired;
    }
    float health() const { return movement ? movement->PlayerHealth : vehicleHealth->PlayerHealth; }
    void setHealth(float h) { (movement ? movement->PlayerHealth : vehicleHealth->PlayerHealth) = h; }
    int tagged(const char* tag) const { return static_cast<int>(GameObject::findGameObjectsWithTag(tag).size()); }

    // A visual bullet template: a body to give a velocity to.
    GameObject* bulletTemplate(const std::string& name = "Bullet") {
        GameObject* b = engine.create(name);
        b->tag = "bullet";
        b->addComponent<Rigidbody>()->useGravity = false;
        return b;
    }
};

}  // namespace hp::testing
