#include "platform/console.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"

// Console ops for the UI, taking the path a finger takes:
//   {"op":"click","path":"/Canvas/Play"}          press and release on the object
//   {"op":"pointer","path":"/Canvas/Fire","down":true}   press (true) or release (false)
// Answers {"ok":true}; a release and a click also say "clicked" (false when the
// button is not interactable, disabled or inactive) and "selected", the path of
// the selected object or null. A missing object, or one with no button (click)
// or no control or EventTrigger (pointer) on it or above it, is an error.

namespace hp {
namespace {

// Apart from the fingers' ids, so a console press never ends a finger's.
constexpr int consolePointer = -1;

Json released(bool clicked, const EventSystem& events) {
    const GameObject* selected = events.currentSelectedGameObject();
    return Json{{"ok", true}, {"clicked", clicked}, {"selected", selected ? Json(selected->path()) : Json()}};
}

GameObject& objectFor(Console& console, const Json& command) {
    const Json& path = Console::member(command, "path");
    if (!path.is_string()) throw ConsoleError("\"path\" must be a string");
    return console.objectAt(path.get<std::string>());
}

Json opClick(Console& console, const Json& command) {
    GameObject& object = objectFor(console, command);
    if (!object.getComponentInParent<Button>(true)) throw ConsoleError("\"" + object.path() + "\" has no button");
    EventSystem& events = console.engine().service<EventSystem>();
    return released(events.click(object, consolePointer), events);
}

Json opPointer(Console& console, const Json& command) {
    GameObject& object = objectFor(console, command);
    const Json& down = Console::member(command, "down");
    if (!down.is_boolean()) throw ConsoleError("\"down\" must be true or false");
    if (!object.getComponentInParent<Selectable>(true) && !object.getComponentInParent<EventTrigger>(true))
        throw ConsoleError("\"" + object.path() + "\" has no control or EventTrigger");
    EventSystem& events = console.engine().service<EventSystem>();
    if (down.get<bool>()) {
        events.pointerDown(object, consolePointer);
        return Json{{"ok", true}};
    }
    return released(events.pointerUp(&object, consolePointer), events);
}

[[maybe_unused]] const bool registered = [] {
    Console::addOp("click", opClick);
    Console::addOp("pointer", opPointer);
    return true;
}();

}  // namespace
}  // namespace hp
