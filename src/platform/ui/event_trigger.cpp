/*
 * Registers the trigger and exposes its three events by name; the EventSystem invokes them.
 */
#include "platform/ui/event_trigger.h"

namespace hp {

HP_COMPONENT(EventTrigger);

void EventTrigger::reflect(Reflect<EventTrigger>& r) {
    r.field("pointerDown", &EventTrigger::pointerDown)
        .field("pointerUp", &EventTrigger::pointerUp)
        .field("drag", &EventTrigger::drag);
}

}  // namespace hp
