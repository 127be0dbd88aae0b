// The console's line handler with the main menu loaded: each line of the
// input is one command. Every answer must be one JSON object with "ok".
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_target.h"
#include "platform/console.h"
#include "platform/engine.h"
#include "platform/json_text.h"
#include "platform/profile_store.h"

namespace {

using hp::Json;

constexpr const char* sceneUnderTest = "MainMenu";
// Commands that run frames are cut to a few frames per input: the fuzzer looks
// for faults in what the commands say, not in how long the game can run.
constexpr double framesPerInput = 40;
constexpr double defaultDt = 1.0 / 60.0;

// One engine for the whole run; each input starts from a fresh load of the
// scene, with nothing kept from the last one that a command could have changed.
struct Rig {
    hp::Engine engine;
    void reset() {
        engine.scenes().unloadAll(engine);
        engine.scenes().loadNow(sceneUnderTest, engine);
        engine.setProfile(hp::ProfileStore::inMemory());
        engine.input() = hp::InputSystem{};
        hp::Clock& clock = engine.clock();
        const hp::Clock settings;
        clock.timeScale = settings.timeScale;
        clock.fixedDeltaTime = settings.fixedDeltaTime;
        clock.maximumDeltaTime = settings.maximumDeltaTime;
    }
};

std::unique_ptr<Rig>& rig() {
    static std::unique_ptr<Rig> instance;
    return instance;
}

// Cuts the command's run to what is left of the input's frames, and counts it off.
void shorten(Json& command, const char* key, double secondsPerFrame, double& framesLeft) {
    auto it = command.find(key);
    if (it == command.end() || !it->is_number()) return;
    const double most = framesLeft * secondsPerFrame;
    if (it->get<double>() > most) *it = most;
    if (it->get<double>() > 0) framesLeft -= std::min(framesLeft, it->get<double>() / secondsPerFrame);
}

// The line as the console gets it; only frame runs beyond the input's share are cut.
std::string tamed(const std::string& line, double& framesLeft) {
    Json command;
    try {
        command = hp::parseJsonText(line, hp::JsonTextRules{64, true});
    } catch (const hp::JsonTextError&) {
        return line;
    }
    if (!command.is_object() || !command.contains("op") || !command["op"].is_string()) return line;
    const std::string op = command["op"].get<std::string>();
    if (op != "frames" && op != "seconds" && op != "wait") return line;
    double dt = defaultDt;
    if (auto it = command.find("dt"); it != command.end() && it->is_number()) dt = std::max(it->get<double>(), 1e-4);
    shorten(command, "n", 1, framesLeft);
    shorten(command, "t", dt, framesLeft);
    shorten(command, "timeout", dt, framesLeft);
    return command.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void checkAnswer(const std::string& answer) {
    Json parsed;
    try {
        parsed = Json::parse(answer);
    } catch (const Json::exception&) {
        hp::fuzz::fault("the answer is not JSON");
    }
    if (!parsed.is_object() || !parsed.contains("ok") || !parsed["ok"].is_boolean())
        hp::fuzz::fault("the answer has no \"ok\"");
    if (!parsed["ok"].get<bool>() && (!parsed.contains("error") || !parsed["error"].is_string()))
        hp::fuzz::fault("a refusal without an error text");
    if (answer.find('\n') != std::string::npos) hp::fuzz::fault("the answer spans lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A quit asked for by game code ends the engine for good: start a new one.
    if (!rig() || rig()->engine.quitRequested()) {
        rig().reset();
        rig() = std::make_unique<Rig>();
    }
    rig()->reset();
    hp::Engine& engine = rig()->engine;
    hp::Console console(engine, static_cast<float>(defaultDt));
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    double framesLeft = framesPerInput;
    for (std::size_t start = 0; start <= input.size() && !console.quitRequested() && !engine.quitRequested();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        const std::string line(input.substr(start, end - start));
        start = end + 1;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        checkAnswer(console.handleLine(tamed(line, framesLeft)));
    }
    return 0;
}
