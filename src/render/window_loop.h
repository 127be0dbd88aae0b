#pragma once
#include <functional>
#include <optional>
#include <ostream>

#include "render/window_options.h"

namespace hp {

class Console;
class Engine;
class FrontEnd;

// `hidepoint play`: the game from build index 0, one engine frame per shown
// frame on the real clock (the engine clamps a long one), vsync pacing the loop.
// Returns the exit code; throws WindowError without a display.
int playInWindow(Engine& engine, const WindowOptions& options);

// The same game one frame at a time, for a host that owns the loop (a browser
// page calls it once per display frame).
class PlaySession {
public:
    // Opens the window and loads build index 0; throws WindowError without a display.
    PlaySession(Engine& engine, const WindowOptions& options);
    // One frame: input, the engine's frame, the picture. The exit code once the game is over.
    std::optional<int> step();

private:
    Engine& engine_;
    FrontEnd& frontEnd_;
    double last_;
};

// `hidepoint drive --window`: the automation console with the frame on
// screen. Frames run only as commands ask; the window shows each answer's
// state, keeps up during long runs and while waiting, and `screenshot` writes it.
int driveInWindow(Engine& engine, const WindowOptions& options, int inputFd, std::ostream& out, float defaultDt);

// `hidepoint autoplay --window`: the console driven by code in this process
// instead of a stream, every frame it runs shown at the display's pace. Closing
// the window asks the engine to quit. Returns the driver's exit code.
int driveInWindow(Engine& engine, const WindowOptions& options, float defaultDt,
                  const std::function<int(Console&)>& driver);

}  // namespace hp
