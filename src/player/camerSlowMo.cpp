/*
 * Forwards the animation's end to the latest awakened bullet, if any.
 */
#include "player/camerSlowMo.h"

#include "player/bulletRotation.h"

namespace hp {

HP_COMPONENT(camerSlowMo);

void camerSlowMo::stop() {
    if (bulletRotation::insctance) bulletRotation::insctance->AnimationFunction();
}

}  // namespace hp
