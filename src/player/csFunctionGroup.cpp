/*
 * Reaches the csBarrelFunction on the same object, looked up anew on each call and skipped when
 * absent, and pushes tagged rigidbodies away from a blast point.
 */
#include "player/csFunctionGroup.h"

#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "player/csBarrelFunction.h"

namespace hp {

namespace {
constexpr float blastLift = 3;
}

void csFunctionGroup::BarrelRotateKeyInput(int key) {
    if (auto* barrels = getComponent<csBarrelFunction>()) barrels->BarrelRotateKeyCode = key;
}

void csFunctionGroup::BarrelRecoil(int order) {
    auto* barrels = getComponent<csBarrelFunction>();
    // The order is a fire point index, so a gun with more fire points than RecoilValue entries
    // simply gets no recoil for the extra ones.
    if (!barrels || order < 0 || order >= static_cast<int>(barrels->RecoilValue.size())) return;
    barrels->RecoilValue[static_cast<std::size_t>(order)] += barrels->RecoilForce;
}

void csFunctionGroup::ApplyForce(const std::vector<std::string>& tags, float force, float radius,
                                 glm::vec3 position) {
    // A tag listed twice pushes its objects twice.
    for (const std::string& tag : tags)
        for (GameObject* target : GameObject::findGameObjectsWithTag(tag))
            if (auto* body = target->getComponent<Rigidbody>())
                body->addExplosionForce(force, position, radius, blastLift);
}

}  // namespace hp
