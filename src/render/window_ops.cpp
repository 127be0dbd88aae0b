#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "platform/engine.h"
#include "render/front_end.h"

// Console ops of the window; both answer an error without it.
//   {"op":"screenshot","file":"menu.png"}   draws the current frame and writes it as a PNG
//   {"op":"window","width":1024,"height":768}   resizes the window as a player would
// Each answers the picture's or the window's size in pixels.

namespace hp {
namespace {

FrontEnd& frontEndOf(Console& console) {
    FrontEnd* frontEnd = console.engine().findService<FrontEnd>();
    if (!frontEnd || !frontEnd->isOpen())
        throw ConsoleError("this op needs the window: run `hidepoint drive --window`");
    return *frontEnd;
}

int sideOf(const Json& command, const char* key) {
    const Json& value = Console::member(command, key);
    if (!value.is_number_integer() || value.get<int>() < 1 || value.get<int>() > 8192)
        throw ConsoleError(std::string("\"") + key + "\" must be a whole number of pixels from 1 to 8192");
    return value.get<int>();
}

Json sized(glm::ivec2 size) { return Json{{"ok", true}, {"width", size.x}, {"height", size.y}}; }

Json opScreenshot(Console& console, const Json& command) {
    const Json& file = Console::member(command, "file");
    if (!file.is_string() || file.get<std::string>().empty()) throw ConsoleError("\"file\" must be a file name");
    FrontEnd& frontEnd = frontEndOf(console);
    try {
        Json answer = sized(frontEnd.screenshot(file.get<std::string>()));
        answer["file"] = file;
        return answer;
    } catch (const std::runtime_error& e) {
        throw ConsoleError(e.what());
    }
}

Json opWindow(Console& console, const Json& command) {
    const glm::ivec2 size{sideOf(command, "width"), sideOf(command, "height")};
    return sized(frontEndOf(console).resize(size));
}

[[maybe_unused]] const bool registered = [] {
    Console::addOp("screenshot", opScreenshot);
    Console::addOp("window", opWindow);
    return true;
}();

}  // namespace
}  // namespace hp
