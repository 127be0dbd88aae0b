#pragma once
#include "platform/game_object.h"
#include "platform/render/camera.h"

namespace hp {

// What the enemies do to the player when a shot lands: the blood overlay,
// the camera shake and the on-foot player's death.
namespace PlayerHit {

// Fires "BloodSplatter" on the blood overlay (child 1) of a HUD root.
void bloodSplatter(GameObject* hudRoot);

// Child `index` of the scene object named "Canvas": 0 the on-foot HUD, 1 the vehicle HUD.
GameObject* hud(int index);

// The shake component of type S on the main camera or its ancestors, or null.
template <class S>
S* cameraShake() {
    Camera* camera = Camera::main();
    return camera ? camera->gameObject()->template getComponentInParent<S>() : nullptr;
}

// Aim and fire released, the IK off and the death trigger fired on the player's controller.
void killOnFootPlayer(GameObject& player, const char* deathTrigger);

}  // namespace PlayerHit

}  // namespace hp
