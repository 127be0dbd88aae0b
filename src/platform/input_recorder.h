#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/input_recording.h"

namespace hp {

// Writes a session's inputs to a recording as the session takes them: the
// console's commands, the host's screen size, mouse and keys, and the time of
// every frame, so `replay` can run the same session again. Until `start` it
// records nothing. While it records, the calendar stays at the header's date.
class InputRecorder : public Service {
public:
    explicit InputRecorder(Engine& engine);
    ~InputRecorder() override;

    // The header as this engine stands now: seed, options, calendar, screen and profile.
    RecordingHeader headerNow(std::string mode, std::uint32_t seed, float dt, std::string assetDir) const;
    // Writes the header; throws RecordingError when the file cannot be written.
    void start(const std::filesystem::path& file, const RecordingHeader& header);
    bool recording() const { return out_.is_open(); }

    void line(const std::string& command);
    void screen(glm::ivec2 size);  // written only when the size changed
    void pointer(PointerAction action, glm::vec2 position);
    void key(int code, bool down);
    // The session is over: its frame count and state digest close the file.
    void end();

private:
    void frame(float dt);
    void write(const RecordedInput& input);
    void writePendingFrames();

    Engine& engine_;
    std::ofstream out_;
    std::filesystem::path file_;
    glm::ivec2 screen_{0};
    RecordedInput pendingFrames_;  // a run of frames of one frame time, written when something else comes
};

}  // namespace hp
