/*
 * Connects a component to the current engine: enabling is reported to the engine itself, while
 * delayed calls and coroutines go to its scheduler with this component as their owner.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace hp {

Transform* Component::transform() const { return &owner_->transform(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is stored in any case, but the engine hears of it only for an awoken component in
    // an active hierarchy.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (on) Engine::current().componentEnabled(this);
    else Engine::current().componentDisabled(this);
}

void Component::invoke(std::string_view method, float delay) {
    Engine& engine = Engine::current();
    // The scheduler gets a due time, not a delay: 2 seconds asked for at game time 10 become 12.
    engine.scheduler().invoke(this, std::string(method), engine.clock().time + delay);
}

void Component::cancelInvoke() { Engine::current().scheduler().cancelInvoke(this); }
void Component::cancelInvoke(std::string_view method) { Engine::current().scheduler().cancelInvoke(this, method); }
bool Component::isInvoking(std::string_view method) const { return Engine::current().scheduler().isInvoking(this, method); }

void Component::startCoroutine(Coroutine routine) {
    Engine::current().scheduler().startCoroutine(this, std::move(routine));
}

void Component::stopAllCoroutines() { Engine::current().scheduler().stopCoroutines(this); }

}  // namespace hp
