#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/console.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "platform/shutdown_signal.h"

namespace {

struct Options {
    std::string dataDir;
    std::uint32_t seed = 1;
    float dt = 1.0f / 60.0f;
    std::string logFile;
    bool window = false;
};

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hidepoint";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hidepoint";
    return std::filesystem::current_path() / "hidepoint-data";
}

std::unique_ptr<hp::Engine> startEngine(const Options& options) {
    hp::Log& log = hp::processLog();
    if (!options.logFile.empty()) {
        if (!log.toFile(options.logFile)) std::cerr << "hidepoint: cannot write the log file " << options.logFile << '\n';
    } else {
        log.echoToStderr(true);
    }
    const std::filesystem::path dataDir = options.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options.dataDir);
    auto engine = std::make_unique<hp::Engine>(hp::ProfileStore::openFile(dataDir / "profile.db"));
    engine->random().seed(options.seed);
    hp::installShutdownSignals();
    return engine;
}

int drive(const Options& options) {
    if (options.window) {
        std::cerr << "hidepoint: this build has no window front-end yet; drive runs headless without --window\n";
        return 2;
    }
    auto engine = startEngine(options);
    return hp::runConsole(*engine, STDIN_FILENO, std::cout, options.dt);
}

int play(const Options&) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::cerr << "hidepoint: no display found; run it under xvfb-run, or use the headless "
                     "subcommand `hidepoint drive`\n";
        return 2;
    }
    std::cerr << "hidepoint: this build has no window front-end yet; use `hidepoint drive`\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Hidepoint: a third-person shooter fought from hide points"};
    app.require_subcommand(1);
    Options options;
    auto addCommon = [&](CLI::App* command) {
        command->add_option("--data-dir", options.dataDir, "Folder of the profile store and logs");
        command->add_option("--seed", options.seed, "Seed of the random generator");
        command->add_option("--dt", options.dt, "Frame time of headless frames, in seconds")->check(CLI::PositiveNumber);
        command->add_option("--log", options.logFile, "Write the diagnostic log to this file");
    };
    CLI::App* playCommand = app.add_subcommand("play", "The game in a window");
    addCommon(playCommand);
    CLI::App* driveCommand = app.add_subcommand("drive", "The automation console: JSON lines on standard input");
    addCommon(driveCommand);
    driveCommand->add_flag("--window", options.window, "Render while driving");
    CLI11_PARSE(app, argc, argv);

    if (playCommand->parsed()) return play(options);
    return drive(options);
}
