#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/input_recording.h"

namespace hp {

// What a window front-end does with a recorded session's mouse and keys,
// without a window: takes each as it comes, and routes them into the engine
// right before each frame that it ran itself (the console ran the others).
struct ReplayHost {
    std::function<void(Engine&, const RecordedInput&)> input;
    std::function<void(Engine&)> beforeFrame;
};

struct ReplayResult {
    std::int64_t frames = 0;
    std::string digest;
    std::string sceneName;  // the scene the replay ended on
    std::optional<std::int64_t> recordedFrames;  // none when the session was cut short
    std::optional<std::string> recordedDigest;
    std::optional<std::string> divergence;  // where the replay stopped following the recording

    bool matches() const { return !divergence && recordedDigest == digest && recordedFrames == frames; }
};

// Runs a recorded session again, headless, on an engine of its own that
// starts as the session did: seed, scene folder, calendar, screen and the
// profile it found (kept in memory: a replay saves nothing). Each frame must
// come where the recording has one, with the same frame time; the first that
// does not stops the replay, named in `divergence`.
class InputReplay {
public:
    explicit InputReplay(const InputRecording& recording, ReplayHost host = {});
    ~InputReplay();

    ReplayResult run();
    Engine& engine() { return *engine_; }

private:
    void onFrame();
    void diverge(const std::string& why);
    void runLine(const RecordedInput& input);
    void runFrames();

    const InputRecording& recording_;
    ReplayHost host_;
    std::unique_ptr<Engine> engine_;
    std::size_t next_ = 0;  // the input the replay has reached
    int framesIntoRun_ = 0;
    std::optional<std::string> divergence_;
};

}  // namespace hp
