// A console op of the page, so its tests can press what a player sees:
//   {"op":"rect","path":"/Canvas/Play"}   a UI object, as it is laid out now
//   {"op":"rect","ad":"close"}            a button of the ad card: close, skip or open
// answers {"ok":true,"min":[x,y],"size":[w,h],"screen":[w,h]} in the
// canvas's pixels, origin bottom-left.
#include "platform/console.h"
#include "platform/game_object.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/event_system.h"
#include "render/ad_overlay.h"

namespace hp {
namespace {

Rect adButton(const Json& name, glm::vec2 screen) {
    if (name == "close") return AdOverlay::closeButton(screen);
    if (name == "skip") return AdOverlay::skipButton(screen);
    if (name == "open") return AdOverlay::openButton(screen);
    throw ConsoleError("\"ad\" must be \"close\", \"skip\" or \"open\"");
}

Rect uiObject(Console& console, const Json& path, glm::vec2 screen) {
    if (!path.is_string()) throw ConsoleError("\"path\" must be a string");
    const GameObject& object = console.objectAt(path.get<std::string>());
    if (!CanvasLayout::rootCanvasOf(object)) throw ConsoleError("\"" + object.path() + "\" is on no canvas");
    return CanvasLayout::screenRectOf(object, screen);
}

Json opRect(Console& console, const Json& command) {
    const glm::vec2 screen = EventSystem::screenSize();
    const Rect rect = command.contains("ad") ? adButton(command["ad"], screen)
                                             : uiObject(console, Console::member(command, "path"), screen);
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
