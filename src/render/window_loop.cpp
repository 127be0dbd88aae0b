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

int finish(Engine& engine, int code) {
    engine.profile().flush();
    return code;
}

}  // namespace

int playInWindow(Engine& engine, const WindowOptions& options) {
    FrontEnd& frontEnd = engine.service<FrontEnd>();
    frontEnd.open(options, true);
    // The start scene's load is the session's first input, as the console would take it.
    if (InputRecorder* recorder = engine.findService<InputRecorder>()) recorder->line(R"({"op":"load","scene":0})");
    engine.scenes().loadNow(0, engine);
    double last = GameWindow::seconds();
    while (!frontEnd.closeRequested() && !engine.quitRequested()) {
        if (const int signal = shutdownSignal()) return finish(engine, 128 + signal);
        frontEnd.takeInput();
        const double now = GameWindow::seconds();
        engine.frame(static_cast<float>(now - last));
        last = now;
        // The game never runs on with half a scene or a scene it did not ask for.
        if (const auto& failed = engine.scenes().failure()) {
            std::cerr << "hidepoint: a scene failed to load: " << *failed << '\n';
            return finish(engine, 1);
        }
        if (!frontEnd.drawFrame()) frontEnd.waitForDisplay();
    }
    return finish(engine, 0);
}

int driveInWindow(Engine& engine, const WindowOptions& options, int inputFd, std::ostream& out, float defaultDt) {
    FrontEnd& frontEnd = engine.service<FrontEnd>();
    frontEnd.open(options, false);
    engine.betweenFrames.push_back([&frontEnd] { frontEnd.drawFrameIfDue(displayPeriod); });
    ConsoleHost host;
    host.beforeCommand = [&frontEnd] { frontEnd.takeInput(); };
    host.afterCommand = [&frontEnd] { frontEnd.drawFrame(); };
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
        if (frontEnd.closeRequested()) engine.requestQuit();
        if (!frontEnd.drawFrame()) frontEnd.waitForDisplay();
    });
    Console console(engine, defaultDt);
    return finish(engine, driver(console));
}

}  // namespace hp
