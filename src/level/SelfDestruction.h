#pragma once
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// Removes an effect object after a time. A grenade marker ("indicator" in
// its name) also sets off its explosion (child 1) a second before it goes,
// and leaves its child 2 behind in the scene.
class SelfDestruction : public Component {
public:
    float DestroyAfter = 0;

    void start() override;
    void Dest();
    void explosive();

    static void reflect(Reflect<SelfDestruction>& r);
};

}  // namespace hp
