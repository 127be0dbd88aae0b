#pragma once
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

extern char** environ;

namespace hp::testing {

// An Xvfb server of the tests' own, 1280x720 in 24-bit colour, started once
// per test process on a display it picks itself (so test processes running
// side by side never share one); DISPLAY names it for the process and the
// programs it starts. Throws when Xvfb cannot start.
class XvfbDisplay {
public:
    static const XvfbDisplay& shared() {
        static const XvfbDisplay display;
        return display;
    }
    const std::string& name() const { return name_; }

    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

private:
    XvfbDisplay() {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for Xvfb");
        const std::string writeEnd = std::to_string(pipeEnds[1]);
        const char* argv[] = {"Xvfb",      "-displayfd", writeEnd.c_str(), "-screen", "0", "1280x720x24",
                              "-nolisten", "tcp",        "-noreset",       nullptr};
        const int spawned = ::posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ);
        ::close(pipeEnds[1]);
        if (spawned != 0) {
            ::close(pipeEnds[0]);
            throw std::runtime_error("cannot run Xvfb (scripts/setup installs it)");
        }
        std::string number;
        for (char c; number.empty() || number.back() != '\n';) {
            pollfd waiting{pipeEnds[0], POLLIN, 0};
            if (::poll(&waiting, 1, 20000) <= 0 || ::read(pipeEnds[0], &c, 1) != 1) break;
            number.push_back(c);
        }
        ::close(pipeEnds[0]);
        if (number.empty() || number.back() != '\n') throw std::runtime_error("Xvfb did not open a display");
        number.pop_back();
        name_ = ":" + number;
        ::setenv("DISPLAY", name_.c_str(), 1);
    }
    ~XvfbDisplay() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }

    pid_t pid_ = 0;
    std::string name_;
};

}  // namespace hp::testing
