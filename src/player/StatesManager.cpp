#include "player/StatesManager.h"

namespace hp {

HP_COMPONENT(StatesManager);

void StatesManager::reflect(Reflect<StatesManager>& r) {
    r.field("aiming", &StatesManager::aiming)
        .field("walk", &StatesManager::walk)
        .field("shoot", &StatesManager::shoot)
        .field("reloading", &StatesManager::reloading)
        .field("onGround", &StatesManager::onGround)
        .field("horizontal", &StatesManager::horizontal)
        .field("vertical", &StatesManager::vertical)
        .field("lookPosition", &StatesManager::lookPosition)
        .field("lookHitPosition", &StatesManager::lookHitPosition)
        .field("layerMask", &StatesManager::layerMask);
}

}  // namespace hp
