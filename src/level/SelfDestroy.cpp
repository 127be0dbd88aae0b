/*
 * Schedules the removal of its own object once, at start, after m_time seconds.
 */
#include "level/SelfDestroy.h"

#include "platform/engine.h"

namespace hp {

HP_COMPONENT(SelfDestroy);

void SelfDestroy::reflect(Reflect<SelfDestroy>& r) { r.field("m_time", &SelfDestroy::m_time); }

void SelfDestroy::start() { destroy(gameObject(), m_time); }

}  // namespace hp
