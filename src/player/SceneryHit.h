#pragma once
#include <array>

#include <glm/vec3.hpp>

#include "platform/game_object.h"
#include "platform/physics/raycast_hit.h"

namespace hp {

// What a shot does to the scenery it strikes, on foot and from the turret
// alike: dust and a bullet hole on obstacles (a "BulletHoleTexture" grows
// instead), sparks on containers, and a loose block freed and knocked aside
// along the shooter's right. `impacts` are the scenery, soldier and container
// effects. Answers whether the hit body was scenery.
bool hitScenery(const RaycastHit& hit, const std::array<Ref<GameObject>, 3>& impacts,
                const Ref<GameObject>& bulletHole, glm::vec3 shooterRight);

}  // namespace hp
