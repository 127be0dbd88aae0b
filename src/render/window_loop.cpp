/*
 * Runs the engine with its window in three ways: a play loop that makes the frames itself, a
 * console reading commands, and a driver function given a console. The play loop repeats a step
 * until it yields an exit code. The other two hand control away, so they open the front end first
 * and leave input and drawing to callbacks.
 */
#include "render/window_loop.h"

#include <iostream>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/input_recorder.h"
#include "platform/shutdown_signal.h"
#include "render/front_end.h"
#include "render/game_window.h"

namespace hp {
namespace {

constexpr double displayPeriod = 1.0 / 30.0;  // how often the console's window catches up during long runs
constexpr int idlePollMilliseconds = 16;

// Flushes the profile on the way out, so an ending should return through here.
int finish(Engine& engine, int code) {
    engine.profile().flush();
    return code;
}

}  // namespace

PlaySession::PlaySession(Engine& engine, const WindowOptions& options)
    : engine_(engine), frontEnd_(engine.service<FrontEnd>()) {
    frontEnd_.open(options, true);
    // The start scene's load is the session's first input, as the console would take it.
    if (InputRecorder* recorder = engine_.findService<InputRecorder>()) recorder->line(R"({"op":"load","scene":0})");
    engine_.scenes().loadNow(0, engine_);
    // Taken after the load, so the first frame's time step does not include it.
    last_ = GameWindow::seconds();
}

std::optional<int> PlaySession::step() {
    if (frontEnd_.closeRequested() || engine_.quitRequested()) return finish(engine_, 0);
    // The shell's convention for ending by a signal: 15 gives 143.
    if (const int signal = shutdownSignal()) return finish(engine_, 128 + signal);
    frontEnd_.takeInput();
    const double now = GameWindow::seconds();
    engine_.frame(static_cast<float>(now - last_));
    last_ = now;
    // The game never runs on with half a scene or a scene it did not ask for.
    if (const auto& failed = engine_.scenes().failure()) {
        std::cerr << "hidepoint: a scene failed to load: " << *failed << '\n';
        return finish(engine_, 1);
    }
    // When no frame was drawn, waits for the display instead of going straight round the loop
    // again.
    if (!frontEnd_.drawFrame()) frontEnd_.waitForDisplay();
    return std::nullopt;
}

int playInWindow(Engine& engine, const WindowOptions& options) {
    PlaySession session(engine, options);
    for (;;)
        if (const std::optional<int> code = session.step()) return *code;
}

int driveInWindow(Engine& engine, const WindowOptions& options, int inputFd, std::ostream& out, float defaultDt) {
    FrontEnd& frontEnd = engine.service<FrontEnd>();
    frontEnd.open(options, false);
    // The callbacks hold the front end by reference, so it must outlive their last call.
    engine.betweenFrames.push_back([&frontEnd] { frontEnd.drawFrameIfDue(displayPeriod); });
    ConsoleHost host;
    host.beforeCommand = [&frontEnd] { frontEnd.takeInput(); };
    host.afterCommand = [&frontEnd] { frontEnd.drawFrame(); };
    // Keeps the window answering while no command arrives, drawing at most at the display period's
    // pace.
    host.whileWaiting = [&frontEnd] {
        frontEnd.takeInput();
        frontEnd.drawFrameIfDue(displayPeriod);
    };
    host.closeRequested = [&frontEnd] { return frontEnd.closeRequested(); };
    host.waitMilliseconds = idlePollMilliseconds;
    return runConsole(engine, inputFd, out, defaultDt, host);
}

int driveInWindow(Engine& engine, const WindowOptions& options, float defaultDt,
                  const std::function<int(Console&)>& driver) {
    FrontEnd& frontEnd = engine.service<FrontEnd>();
    frontEnd.open(options, false);
    engine.betweenFrames.push_back([&frontEnd, &engine] {
        frontEnd.takeInput();
        // The driver is in control here, so closing the window can only ask the engine to quit;
        // the exit code is still the driver's.
        if (frontEnd.closeRequested()) engine.requestQuit();
        if (!frontEnd.drawFrame()) frontEnd.waitForDisplay();
    });
    Console console(engine, defaultDt);
    return finish(engine, driver(console));
}

}  // namespace hp
