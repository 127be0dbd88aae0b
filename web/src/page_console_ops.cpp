// A console op of the page, so its tests can press what a player sees:
//   {"op":"rect","path":"/Canvas/Play"}
// answers {"ok":true,"min":[x,y],"size":[w,h],"screen":[w,h]} in the
// canvas's pixels, origin bottom-left, as the object is laid out now.
#include "platform/console.h"
#include "platform/game_object.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/event_system.h"

namespace hp {
namespace {

Json opRect(Console& console, const Json& command) {
    const Json& path = Console::member(command, "path");
    if (!path.is_string()) throw ConsoleError("\"path\" must be a string");
    const GameObject& object = console.objectAt(path.get<std::string>());
    if (!CanvasLayout::rootCanvasOf(object)) throw ConsoleError("\"" + object.path() + "\" is on no canvas");
    const glm::vec2 screen = EventSystem::screenSize();
    const Rect rect = CanvasLayout::screenRectOf(object, screen);
    return Json{{"ok", true},
                {"min", {rect.min.x, rect.min.y}},
                {"size", {rect.size.x, rect.size.y}},
                {"screen", {screen.x, screen.y}}};
}

[[maybe_unused]] const bool registered = [] {
    Console::addOp("rect", opRect);
    return true;
}();

}  // namespace
}  // namespace hp
