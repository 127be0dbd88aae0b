#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/date_time.h"
#include "platform/profile_backend.h"

namespace hp {

// A recording that cannot be read: the message names the file and the line.
struct RecordingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a session started from: everything besides its inputs that decides
// how it runs.
struct RecordingHeader {
    static constexpr int version = 1;

    std::string mode;                   // what took the inputs: "drive", "play", ...
    std::uint32_t seed = 1;             // of the random generator
    float dt = 1.0f / 60;               // the console's frame time when a command gives none
    std::string assetDir;               // the scene files' folder; empty for the build's own
    DateTime date;                      // the calendar, pinned for the whole session
    glm::ivec2 screen{1280, 720};       // the screen size at the start
    std::vector<ProfileEntry> profile;  // the profile as the session found it
};

enum class PointerAction { press, move, release };

// One input of a session, in the order the session took it.
struct RecordedInput {
    enum class Kind { line, frames, screen, pointer, key, end };

    Kind kind = Kind::line;
    int fileLine = 0;          // where it stands in its file, for messages
    std::string text;          // line: a console command
    int count = 0;             // frames: this many frames ...
    float dt = 0;              // ... each of this (clamped) frame time
    glm::ivec2 size{0};        // screen: its new size in pixels
    PointerAction pointer{};   // pointer: what the mouse did ...
    glm::vec2 position{0};     // ... where, in pixels from the bottom-left
    int code = 0;              // key: the engine's key code ...
    bool down = false;         // ... pressed or released
    std::int64_t frames = 0;   // end: frames the session ran ...
    std::string digest;        // ... and the state digest it ended in
};

// A recording is JSON lines: the header first, then one input per line.
struct InputRecording {
    RecordingHeader header;
    std::vector<RecordedInput> inputs;
    bool ended = false;  // false when the session was cut short before its end line

    static InputRecording read(const std::filesystem::path& file);
    static std::string headerLine(const RecordingHeader& header);
    static std::string inputLine(const RecordedInput& input);
};

}  // namespace hp
