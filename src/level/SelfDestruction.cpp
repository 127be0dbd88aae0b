/*
 * Queues the removal and, for marked objects, the explosion at start; both run later by method
 * name.
 */
#include "level/SelfDestruction.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace hp {

HP_COMPONENT(SelfDestruction);

namespace {
constexpr float explosionLead = 1;
}

void SelfDestruction::reflect(Reflect<SelfDestruction>& r) {
    r.field("DestroyAfter", &SelfDestruction::DestroyAfter)
        .method("Dest", &SelfDestruction::Dest)
        .method("explosive", &SelfDestruction::explosive);
}

void SelfDestruction::start() {
    invoke("Dest", DestroyAfter);
    if (gameObject()->name.str().find("indicator") == std::string::npos) return;
    // Detached so that it outlives this object. Child 1 comes before it and keeps its index for
    // explosive.
    if (GameObject* keep = gameObject()->child(2)) keep->setParent(nullptr);
    // With DestroyAfter at 3, the explosion appears at 2 s.
    invoke("explosive", DestroyAfter - explosionLead);
}

void SelfDestruction::Dest() { destroy(gameObject()); }

void SelfDestruction::explosive() {
    if (GameObject* explosion = gameObject()->child(1)) explosion->setActive(true);
}

}  // namespace hp
