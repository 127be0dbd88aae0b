/*
 * Keeps one instance across scene loads: the first to awake claims the static reference, and
 * another that awakes while it is held destroys its own object.
 */
#include "menus/BackGroundMusic.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace hp {

HP_COMPONENT(BackGroundMusic);

void BackGroundMusic::reflect(Reflect<BackGroundMusic>& r) {
    r.staticField("instance", &BackGroundMusic::instance).staticMethod("Instance", &BackGroundMusic::Instance);
}

void BackGroundMusic::awake() {
    if (instance && instance.get() != this) {
        destroy(gameObject());
        return;
    }
    instance = this;
    dontDestroyOnLoad(gameObject());
}

}  // namespace hp
