/*
 * Picks the reaction to a shot from the struck body's tag, testing the tags in order and stopping
 * at the first match. The hit must carry a body, since it is dereferenced at once.
 */
#include "player/SceneryHit.h"

#include <glm/geometric.hpp>

#include "platform/engine.h"
#include "platform/game_math.h"
#include "platform/physics/rigidbody.h"

namespace hp {

namespace {

constexpr float holeGrowth = 0.0005f;

// Effects appear unrotated; an unset prototype yields null, which callers must allow for.
GameObject* spawn(const Ref<GameObject>& prototype, glm::vec3 at) {
    return prototype ? instantiate(*prototype, at, glm::quat(1, 0, 0, 0)) : nullptr;
}

}  // namespace

bool hitScenery(const RaycastHit& hit, const std::array<Ref<GameObject>, 3>& impacts,
                const Ref<GameObject>& bulletHole, glm::vec3 shooterRight) {
    GameObject& body = *hit.body;
    if (body.compareTag("obstacle")) {
        spawn(impacts[0], hit.point);
        if (body.name == "BulletHoleTexture")
            body.transform().setLocalScale(body.transform().localScale() + glm::vec3(holeGrowth));
        else if (bulletHole)
            instantiate(*bulletHole, hit.point, fromToRotation({0, 1, 0}, hit.normal));
        return true;
    }
    if (body.compareTag("Container")) {
        spawn(impacts[2], hit.point);
        return true;
    }
    if (body.compareTag("block")) {
        GameObject* smoke = spawn(impacts[0], hit.point);
        if (auto* rigid = body.getComponent<Rigidbody>()) {
            // Freed before the impulses, because frozen axes would swallow them.
            rigid->constraints = RigidbodyConstraints::none;
            rigid->addForce(2.0f * glm::normalize(shooterRight) + 1.3f * glm::vec3(0, 1, 0), ForceMode::impulse);
            // The torque takes its axis from the spawned smoke, so without that effect the block
            // is pushed but not spun.
            if (smoke) rigid->addRelativeTorque(1.5f * smoke->transform().right(), ForceMode::impulse);
        }
        return true;
    }
    return false;
}

}  // namespace hp
