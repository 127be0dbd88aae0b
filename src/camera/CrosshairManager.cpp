/*
 * Picks the active crosshair from a list, by index or by name, and publishes the manager through a
 * static reference set in awake(). Only start() changes which crosshair is visible; the two Define
 * methods change the active reference alone. A failed lookup leaves the current choice in place.
 */
#include "camera/CrosshairManager.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/number_format.h"

namespace hp {

HP_COMPONENT(CrosshairManager);

void CrosshairManager::reflect(Reflect<CrosshairManager>& r) {
    r.field("index", &CrosshairManager::index)
        .field("activeCrosshair", &CrosshairManager::activeCrosshair)
        .field("crosshairs", &CrosshairManager::crosshairs)
        .staticField("instace", &CrosshairManager::instace)
        .staticMethod("GetInstance", &CrosshairManager::GetInstance)
        .method("Start", &CrosshairManager::start)
        .method("DefineCrosshairByIndex", &CrosshairManager::DefineCrosshairByIndex)
        .method("DefineCrosshairByName", &CrosshairManager::DefineCrosshairByName);
}

void CrosshairManager::awake() { instace = this; }

// A bad index changes nothing: what is shown stays shown.
void CrosshairManager::start() {
    Crosshair* chosen = crosshairAt(index);
    if (!chosen) return;
    // The chosen one is switched off here too, so showing it has to come after the loop.
    for (const Ref<Crosshair>& c : crosshairs)
        if (c) c->gameObject()->setActive(false);
    chosen->gameObject()->setActive(true);
    activeCrosshair = chosen;
}

void CrosshairManager::DefineCrosshairByIndex(int findIndex) {
    if (Crosshair* c = crosshairAt(findIndex)) activeCrosshair = c;
}

void CrosshairManager::DefineCrosshairByName(const std::string& name) {
    for (const Ref<Crosshair>& c : crosshairs) {
        // Compares the game object's name, not CrosshairName. The first match wins, and no match
        // is passed over without a log line.
        if (c && c->gameObject()->name == name) {
            activeCrosshair = c;
            return;
        }
    }
}

Crosshair* CrosshairManager::crosshairAt(int at) const {
    // The range is checked before the cast, since a negative index would turn into a huge one. An
    // empty slot gives null and a log line just like a bad index.
    Crosshair* c = at >= 0 && at < static_cast<int>(crosshairs.size()) ? crosshairs[static_cast<std::size_t>(at)].get()
                                                                        : nullptr;
    if (!c)
        Debug::log("CrosshairManager " + gameObject()->path() + ": no crosshair at index " + plainNumber(at) + " of " +
                   plainNumber(static_cast<int>(crosshairs.size())));
    return c;
}

}  // namespace hp
