#pragma once
#include <ostream>

#include "render/window_options.h"

namespace hp {

class Engine;

// `hidepoint play`: the game from build index 0, one engine frame per shown
// frame on the real clock (the engine clamps a long one), vsync pacing the loop.
// Returns the exit code; throws WindowError without a display.
int playInWindow(Engine& engine, const WindowOptions& options);

// `hidepoint drive --window`: the automation console with the frame on
// screen. Frames run only as commands ask; the window shows each answer's
// state, keeps up during long runs and while waiting, and `screenshot` writes it.
int driveInWindow(Engine& engine, const WindowOptions& options, int inputFd, std::ostream& out, float defaultDt);

}  // namespace hp
