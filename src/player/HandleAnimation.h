#pragma once
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

class Animator;
class StatesManager;

// Starts the player's reload animation on request, unless one is playing.
class HandleAnimation : public Component {
public:
    Ref<Animator> anim;
    Ref<StatesManager> states;

    void start() override;
    void StartReloading();

    static void reflect(Reflect<HandleAnimation>& r);
};

}  // namespace hp
