#include "player/InputManager.h"

namespace hp {

HP_COMPONENT(InputManager);

void InputManager::reflect(Reflect<InputManager>& r) {
    r.field("mouse1", &InputManager::mouse1).field("mouse2", &InputManager::mouse2).field("camTrans", &InputManager::camTrans);
}

}  // namespace hp
