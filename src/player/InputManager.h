#pragma once
#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/transform.h"

namespace hp {

// The player's input: aim and fire requests and the camera holder that
// movement is relative to.
class InputManager : public Component {
public:
    float mouse1 = 0;
    float mouse2 = 0;
    Ref<Transform> camTrans;

    static void reflect(Reflect<InputManager>& r);
};

}  // namespace hp
