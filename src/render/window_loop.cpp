#include "render/window_loop.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/console.h"
#include "platform/engine.h"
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
    engine.scenes().loadNow(0, engine);
    double last = GameWindow::seconds();
    while (!frontEnd.closeRequested() && !engine.quitRequested()) {
        if (const int signal = shutdownSignal()) return finish(engine, 128 + signal);
        frontEnd.takeInput();
        const double now = GameWindow::seconds();
        engine.frame(static_cast<float>(now - last));
        last = now;
        frontEnd.drawFrame();
    }
    return finish(engine, 0);
}

int driveInWindow(Engine& engine, const WindowOptions& options, int inputFd, std::ostream& out, float defaultDt) {
    FrontEnd& frontEnd = engine.service<FrontEnd>();
    frontEnd.open(options, false);
    engine.betweenFrames.push_back([&frontEnd] { frontEnd.drawFrameIfDue(displayPeriod); });
    Console console(engine, defaultDt);
    std::string buffer;
    char chunk[4096];
    for (;;) {
        for (std::size_t newline; (newline = buffer.find('\n')) != std::string::npos;) {
            const std::string line = buffer.substr(0, newline);
            buffer.erase(0, newline + 1);
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            frontEnd.takeInput();
            out << console.handleLine(line) << '\n' << std::flush;
            if (console.quitRequested() || engine.quitRequested()) return finish(engine, 0);
            frontEnd.drawFrame();
        }
        if (const int signal = shutdownSignal()) return finish(engine, 128 + signal);
        if (frontEnd.closeRequested()) return finish(engine, 0);
        pollfd waiting{inputFd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, idlePollMilliseconds);
        frontEnd.takeInput();
        frontEnd.drawFrameIfDue(displayPeriod);
        engine.profile().tick();
        if (ready <= 0) continue;
        const ssize_t got = ::read(inputFd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (buffer.empty()) return finish(engine, 0);
            buffer.push_back('\n');
            continue;
        }
        buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace hp
