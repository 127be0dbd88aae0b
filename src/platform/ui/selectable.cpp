/*
 * Lets a control send events only while its object's scene is live.
 */
#include "platform/ui/selectable.h"

#include "platform/game_object.h"
#include "platform/scene.h"

namespace hp {

bool Selectable::sendsEvents() const {
    const Scene* scene = gameObject()->scene();
    return scene && scene->live();
}

}  // namespace hp
