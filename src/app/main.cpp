/*
 * Parses the command line into one Options value and runs one of four subcommands: play, drive,
 * autoplay or replay. The first three share a path: startEngine sets up the log, profile store and
 * seed, startRecording may begin a recording, the front-end runs, and endRecording closes the
 * recording and passes the exit code through. Replay builds its session from the recording instead
 * and prints one JSON line. In builds without HP_HAS_WINDOW, the window paths print a message and
 * exit with 2.
 */
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "bot/AutoPlay.h"
#include "platform/application.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/input_recorder.h"
#include "platform/input_replay.h"
#include "platform/log.h"
#include "platform/profile_store.h"
#include "platform/profile_trace.h"
#include "platform/shutdown_signal.h"
#include "platform/temporary_directory.h"

#if HP_HAS_WINDOW
#include "render/window_input.h"
#include "render/window_loop.h"
#endif

namespace {

// The parser writes straight into these fields, so the initial values apply when a flag is left
// out. An empty string stands for an option that was not given.
struct Options {
    std::string dataDir;
    std::uint32_t seed = 1;
    float dt = 1.0f / 60.0f;
    std::string logFile;
    bool window = false;
    std::string generatedDir;
    std::string assetDir;
    hp::bot::AutoPlayCommand autoplay;
    std::string recordFile;
    std::string profileTrace;
};

// XDG_DATA_HOME wins, then HOME, then the working directory. A variable that is set but empty
// counts as unset; otherwise an empty XDG_DATA_HOME would give the relative path "hidepoint".
std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hidepoint";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hidepoint";
    return std::filesystem::current_path() / "hidepoint-data";
}

// The bot's runs keep the log off the terminal, where their progress goes.
std::unique_ptr<hp::Engine> startEngine(const Options& options, bool echoLog = true) {
    hp::Log& log = hp::processLog();
    // A log file takes the place of the echo to stderr. If it cannot be written, the run still
    // goes on after one message.
    if (!options.logFile.empty()) {
        if (!log.toFile(options.logFile)) std::cerr << "hidepoint: cannot write the log file " << options.logFile << '\n';
    } else {
        log.echoToStderr(echoLog);
    }
    const std::filesystem::path dataDir = options.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options.dataDir);
    auto engine = std::make_unique<hp::Engine>(hp::ProfileStore::openFile(dataDir / "profile.db"));
    if (!options.profileTrace.empty()) {
        auto trace = hp::ProfileTrace::open(options.profileTrace);
        if (!trace) std::cerr << "hidepoint: cannot write the profile trace " << options.profileTrace << '\n';
        engine->profile().traceTo(std::move(trace));
    }
    // The seed is set before the caller can run a frame, so runs with the same seed begin from the
    // same generator state.
    engine->random().seed(options.seed);
    if (!options.assetDir.empty()) engine->scenes().setAssetDirectory(options.assetDir);
    hp::installShutdownSignals();
    return engine;
}

// `--record FILE`: the session's inputs from its first frame on; false (said
// in one line) when the file cannot be written.
bool startRecording(hp::Engine& engine, const Options& options, const char* mode) {
    // Without --record there is nothing to start, and that counts as success.
    if (options.recordFile.empty()) return true;
    // The folder is stored as an absolute path, so a replay started from another working directory
    // still finds it.
    const std::string assets = options.assetDir.empty() ? "" : std::filesystem::absolute(options.assetDir).string();
    hp::InputRecorder& recorder = engine.service<hp::InputRecorder>();
    try {
        recorder.start(options.recordFile, recorder.headerNow(mode, options.seed, options.dt, assets));
    } catch (const hp::RecordingError& e) {
        std::cerr << "hidepoint: " << e.what() << '\n';
        return false;
    }
    return true;
}

// The session is over: the recording ends with its frame count and state digest.
int endRecording(hp::Engine& engine, int exitCode) {
    // Without --record the recorder service was never asked for here, so a null is the normal
    // case. The exit code passes through unchanged either way.
    if (hp::InputRecorder* recorder = engine.findService<hp::InputRecorder>()) recorder->end();
    return exitCode;
}

// Either an X11 or a Wayland display will do. A variable set to the empty string counts as
// missing.
bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

#if HP_HAS_WINDOW
hp::WindowOptions windowOptions(const Options& options) {
    hp::WindowOptions window;
    window.generatedDir = options.generatedDir.empty() ? hp::WindowOptions::defaultGeneratedDir()
                                                       : std::filesystem::path(options.generatedDir);
    return window;
}

// The window cannot open (no OpenGL 3.3, display refused) or the first scene
// cannot load: one line, then a non-zero exit.
template <class Run>
int inWindow(Run run) {
    // Callers run this inside the argument of endRecording. Because the exception becomes code 2
    // here, the recording is still closed after the window has failed.
    try {
        return run();
    } catch (const std::exception& e) {
        std::cerr << "hidepoint: " << e.what() << '\n';
        return 2;
    }
}
#endif

int drive(const Options& options) {
    if (!options.window) {
        auto engine = startEngine(options);
        // Stopping before the first frame keeps a session from running unrecorded when a recording
        // was asked for.
        if (!startRecording(*engine, options, "drive")) return 2;
        return endRecording(*engine, hp::runConsole(*engine, STDIN_FILENO, std::cout, options.dt));
    }
#if HP_HAS_WINDOW
    auto engine = startEngine(options);
    if (!startRecording(*engine, options, "drive")) return 2;
    // Drive with a window and play are the two paths here that allow the browser; headless drive,
    // autoplay and replay leave the setting alone.
    hp::Application::setBrowserAllowed(true);
    return endRecording(*engine, inWindow([&] {
        return hp::driveInWindow(*engine, windowOptions(options), STDIN_FILENO, std::cout, options.dt);
    }));
#else
    std::cerr << "hidepoint: this build has no window front-end; drive runs headless without --window\n";
    return 2;
#endif
}

// A run of the bot. Without --data-dir it plays on a fresh profile of its own,
// so it never spends a player's energy and the same seed plays the same run.
int autoplay(Options& options, hp::bot::AutoPlayOptions bot) {
    // Declared before the engine so that it is destroyed after it: the profile store inside the
    // folder goes away before the folder's owner does.
    std::optional<hp::TemporaryDirectory> fresh;
    // Writing the path back into options is what makes startEngine open its profile there.
    if (options.dataDir.empty()) options.dataDir = fresh.emplace("hidepoint-autoplay-").path().string();
    // The bot's choices and the engine's generator start from the same seed, and the bot works
    // with the same frame time that the console is given.
    bot.seed = options.seed;
    bot.frameSeconds = options.dt;
    auto engine = startEngine(options, false);
    if (!startRecording(*engine, options, "autoplay")) return 2;
    if (!options.window) {
        hp::Console console(*engine, options.dt);
        const int code = hp::bot::runAutoPlay(console, options.autoplay, bot);
        engine->profile().flush();
        return endRecording(*engine, code);
    }
#if HP_HAS_WINDOW
    return endRecording(*engine, inWindow([&] {
        return hp::driveInWindow(*engine, windowOptions(options), options.dt,
                                 [&](hp::Console& console) { return hp::bot::runAutoPlay(console, options.autoplay, bot); });
    }));
#else
    std::cerr << "hidepoint: this build has no window front-end; autoplay runs headless without --window\n";
    return 2;
#endif
}

int play(const Options& options) {
    // Checked before the engine starts, so a run without a display opens neither the profile nor a
    // recording.
    if (!hasDisplay()) {
        std::cerr << "hidepoint: no display found; run it under xvfb-run, or use the headless "
                     "subcommand `hidepoint drive`\n";
        return 2;
    }
#if HP_HAS_WINDOW
    auto engine = startEngine(options);
    if (!startRecording(*engine, options, "play")) return 2;
    hp::Application::setBrowserAllowed(true);
    return endRecording(*engine, inWindow([&] { return hp::playInWindow(*engine, windowOptions(options)); }));
#else
    (void)options;
    std::cerr << "hidepoint: this build has no window front-end; use `hidepoint drive`\n";
    return 2;
#endif
}

// `hidepoint replay FILE`: the recorded session again, headless; one JSON
// line says how it ended. Exit 0 when it ended as recorded (or, cut short,
// replayed all there is), 1 when it went another way, 2 for an unreadable file.
int replay(const std::string& file, const std::string& logFile) {
    // The file is read and its scene folder checked before the session is built, so either problem
    // ends with code 2 before a frame is played.
    hp::InputRecording recording;
    try {
        recording = hp::InputRecording::read(file);
    } catch (const hp::RecordingError& e) {
        std::cerr << "hidepoint: " << e.what() << '\n';
        return 2;
    }
    // An empty folder name means the session was recorded without --assets, so there is nothing to
    // look for.
    if (const std::string& assets = recording.header.assetDir; !assets.empty() && !std::filesystem::is_directory(assets)) {
        std::cerr << "hidepoint: the recording's scene folder " << assets << " is not there\n";
        return 2;
    }
    if (!logFile.empty() && !hp::processLog().toFile(logFile))
        std::cerr << "hidepoint: cannot write the log file " << logFile << '\n';
    hp::installShutdownSignals();
#if HP_HAS_WINDOW
    hp::InputReplay session(recording, hp::windowReplayHost());
#else
    hp::InputReplay session(recording);
#endif
    const hp::ReplayResult result = session.run();
    // A recording that was cut short has no digest to compare, so it is enough that nothing
    // diverged. With a digest, the end state must match as well.
    const bool followed = !result.divergence && (!result.recordedDigest || result.matches());
    hp::Json answer{{"ok", followed}, {"frames", result.frames}, {"digest", result.digest},
                   {"scene", result.sceneName}, {"complete", recording.ended}};
    // The test of recordedDigest also covers the dereference of recordedFrames, so the two have to
    // be filled in together.
    if (result.recordedDigest) {
        answer["recordedFrames"] = *result.recordedFrames;
        answer["recordedDigest"] = *result.recordedDigest;
    }
    if (result.divergence) answer["divergence"] = *result.divergence;
    // The replace handler swaps invalid UTF-8, for example in a scene name, for U+FFFD. The
    // default handler would throw instead of printing the answer.
    std::cout << answer.dump(-1, ' ', false, hp::Json::error_handler_t::replace) << '\n';
    return followed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Hidepoint: a third-person shooter fought from hide points"};
    app.require_subcommand(1);
    Options options;
    // The same variables are bound for each subcommand that calls this. That works because
    // require_subcommand(1) lets exactly one be parsed, so two subcommands cannot write the same
    // field in one run.
    auto addCommon = [&](CLI::App* command) {
        command->add_option("--data-dir", options.dataDir, "Folder of the profile store and logs");
        command->add_option("--seed", options.seed, "Seed of the random generator");
        // Zero and negative frame times are refused while parsing, before an engine is started
        // with them.
        command->add_option("--dt", options.dt, "Frame time of headless frames, in seconds")->check(CLI::PositiveNumber);
        command->add_option("--log", options.logFile, "Write the diagnostic log to this file");
        command->add_option("--assets", options.assetDir, "Folder of the scene files and templates");
        command->add_option("--generated-dir", options.generatedDir,
                            "Folder of the generated atlas and sounds (default: the build's)");
        command->add_option("--profile-trace", options.profileTrace,
                            "Append every profile change and save to this file, with monotonic times");
    };
    CLI::App* playCommand = app.add_subcommand("play", "The game in a window");
    addCommon(playCommand);
    CLI::App* driveCommand = app.add_subcommand("drive", "The automation console: JSON lines on standard input");
    addCommon(driveCommand);
    driveCommand->add_flag("--window", options.window, "Render while driving");
    CLI::App* autoplayCommand = app.add_subcommand("autoplay", "A bot plays the levels through the menus, headless unless --window");
    addCommon(autoplayCommand);
    autoplayCommand->add_option("--levels", options.autoplay.levels, "The levels to play, A-B or N (default 1-20)");
    autoplayCommand->add_option("--report", options.autoplay.reportFile, "Write one JSON line per level to this file");
    autoplayCommand->add_option("--screenshots", options.autoplay.screenshotDir,
                                "With --window: a picture of each level at its start and mid-fight, into this folder");
    autoplayCommand->add_flag("--window", options.window, "Show the frames while the bot plays");
    for (CLI::App* command : {playCommand, driveCommand, autoplayCommand})
        command->add_option("--record", options.recordFile, "Write every input of the session to this file");
    CLI::App* replayCommand = app.add_subcommand("replay", "Replay a session recorded with --record, headless");
    std::string replayFile;
    replayCommand->add_option("file", replayFile, "The recording")->required();
    replayCommand->add_option("--log", options.logFile, "Write the diagnostic log to this file");
    // The macro returns from main by itself for --help and for parsing errors, so the code below
    // runs only after a successful parse.
    CLI11_PARSE(app, argc, argv);

    // Replay offers no seed, frame time or scene folder option: apart from the log file, the
    // recording is all it is given.
    if (replayCommand->parsed()) return replay(replayFile, options.logFile);
    if (playCommand->parsed()) return play(options);
    if (autoplayCommand->parsed()) {
        hp::bot::AutoPlayOptions bot;
        // The level range is checked before the engine starts, so a bad --levels creates neither a
        // profile nor a report.
        try {
            hp::bot::parseLevels(options.autoplay.levels, bot);
        } catch (const std::invalid_argument& e) {
            std::cerr << "hidepoint: " << e.what() << '\n';
            return 2;
        }
        if (!options.autoplay.screenshotDir.empty() && !options.window) {
            std::cerr << "hidepoint: --screenshots needs --window\n";
            return 2;
        }
        return autoplay(options, bot);
    }
    // Exactly one subcommand was parsed and the other three have returned by now, so this one is
    // drive.
    return drive(options);
}
