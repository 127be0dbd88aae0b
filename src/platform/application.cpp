/*
 * Checks web addresses and passes the accepted ones either to a replaceable opener or to the
 * desktop's xdg-open, and forwards quit requests to the running engine. An address first has to
 * pass the web check; then an installed opener takes it, and without one the browser starts only
 * if it has been allowed. Both settings live in function-local statics, so they hold for the whole
 * process and not per engine.
 */
#include "platform/application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/engine.h"
#include "platform/log.h"

extern char** environ;

namespace hp {
namespace {

// Only the characters of the text are lowered, so the prefix has to be given in lower case. The
// size test comes first because std::equal would otherwise read past the end of a short text.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

bool isControlOrSpace(char ch) {
    // Where char is signed, the bytes of UTF-8 letters are negative and would pass as <= 0x20
    // without this cast.
    const auto byte = static_cast<unsigned char>(ch);
    return byte <= 0x20 || byte == 0x7f;
}

bool isWebAddress(std::string_view address) {
    std::string_view rest;
    if (startsWithNoCase(address, "http://")) rest = address.substr(7);
    else if (startsWithNoCase(address, "https://")) rest = address.substr(8);
    else return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    return std::none_of(address.begin(), address.end(), isControlOrSpace);
}

// The refused text goes into the log quoted, with its control characters
// spelled out, so it cannot forge log lines.
std::string escapedForLog(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (isControlOrSpace(ch) && ch != ' ') {
            // An escape such as \x0a takes four characters and the terminator.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(ch));
            out += escape;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// The browser must not write into the console's streams, and the game does
// not wait for it; a thread reaps it whenever it ends.
bool openInSystemBrowser(const std::string& address) {
    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&streams, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    std::string argument = address;
    // The argument list must end in a null pointer, and it takes mutable characters, hence the
    // local copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &streams, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&streams);
    // posix_spawnp returns its error number instead of setting errno.
    if (error != 0) {
        Debug::log("Application: cannot start xdg-open: " + std::string(std::strerror(error)));
        return false;
    }
    // The thread outlives this call, so it holds the process id by value. Without the wait, an
    // ended child would stay behind as a zombie.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

Application::UrlOpener& urlOpener() {
    static Application::UrlOpener opener;
    return opener;
}

bool& browserAllowed() {
    static bool allowed = false;
    return allowed;
}

}  // namespace

void Application::quit() { Engine::current().requestQuit(); }

bool Application::openURL(const std::string& address) {
    if (!isWebAddress(address)) {
        Debug::log("Application: refused to open " + escapedForLog(address) + ": only http and https addresses open");
        return false;
    }
    // The opener is asked before the browser permission, so it also receives addresses in a
    // headless run.
    if (urlOpener()) {
        Debug::log("Application: open " + address);
        return urlOpener()(address);
    }
    if (!browserAllowed()) {
        Debug::log("Application: open " + address + " (headless: not opened)");
        return false;
    }
    Debug::log("Application: open " + address);
    return openInSystemBrowser(address);
}

void Application::setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }

void Application::setBrowserAllowed(bool allowed) { browserAllowed() = allowed; }

}  // namespace hp
