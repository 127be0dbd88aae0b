/*
 * Writes a running session to a file as a header and then one line per input, with equal
 * consecutive frames merged into a count. Frames arrive through a callback in the engine's input
 * pass. Any other input writes the pending run first, which keeps the lines in the order things
 * happened. Nothing is recorded before start; end or the destructor finishes the file and frees
 * the pinned calendar.
 */
#include "platform/input_recorder.h"

#include "platform/log.h"
#include "platform/render/screen.h"
#include "platform/state_digest.h"

namespace hp {
namespace {

// Every line reaches the file at once, and a long run of frames a second at a
// time, so a session killed outright keeps nearly all of its inputs.
constexpr int longestRun = 60;

}  // namespace

InputRecorder::InputRecorder(Engine& engine) : engine_(engine) {
    pendingFrames_.kind = RecordedInput::Kind::frames;
    // Right after the input latch: the frame's time, as the engine clamped it.
    engine.inputPass.push_back([this] {
        // The callback holds this, so the recorder must live for as long as the engine runs its
        // input pass.
        if (recording()) frame(engine_.clock().unscaledDeltaTime);
    });
}

// A session that did not reach end() keeps its last frames but gets no end line, which is how a
// reader can tell the two apart.
InputRecorder::~InputRecorder() {
    if (!recording()) return;
    writePendingFrames();
    out_.flush();
    DateTime::pinNow(std::nullopt);
}

RecordingHeader InputRecorder::headerNow(std::string mode, std::uint32_t seed, float dt, std::string assetDir) const {
    RecordingHeader header;
    header.mode = std::move(mode);
    header.seed = seed;
    header.dt = dt;
    header.assetDir = std::move(assetDir);
    header.date = DateTime::now();
    header.screen = {Screen::width(), Screen::height()};
    header.profile = engine_.profile().entries();
    return header;
}

void InputRecorder::start(const std::filesystem::path& file, const RecordingHeader& header) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) throw RecordingError("cannot write the recording " + file.string());
    file_ = file;
    out_ << InputRecording::headerLine(header) << '\n' << std::flush;
    // The header already states this size, so screen() writes nothing until the size differs from
    // it.
    screen_ = header.screen;
    DateTime::pinNow(header.date);
}

void InputRecorder::line(const std::string& command) {
    RecordedInput in;
    in.kind = RecordedInput::Kind::line;
    in.text = command;
    write(in);
}

void InputRecorder::screen(glm::ivec2 size) {
    if (!recording() || size == screen_) return;
    screen_ = size;
    RecordedInput in;
    in.kind = RecordedInput::Kind::screen;
    in.size = size;
    write(in);
}

void InputRecorder::pointer(PointerAction action, glm::vec2 position) {
    RecordedInput in;
    in.kind = RecordedInput::Kind::pointer;
    in.pointer = action;
    in.position = position;
    write(in);
}

void InputRecorder::key(int code, bool down) {
    RecordedInput in;
    in.kind = RecordedInput::Kind::key;
    in.code = code;
    in.down = down;
    write(in);
}

void InputRecorder::end() {
    if (!recording()) return;
    RecordedInput in;
    in.kind = RecordedInput::Kind::end;
    in.frames = engine_.clock().frameCount;
    in.digest = StateDigest::of(engine_).hex();
    write(in);
    out_.close();
    // Stream errors stick, so this one test after closing also catches a write that failed
    // earlier.
    if (!out_) Debug::log("recording: could not finish " + file_.string());
    DateTime::pinNow(std::nullopt);
}

void InputRecorder::frame(float dt) {
    // Compares exactly, because a run stores one dt for all its frames. With steady times, 130
    // frames followed by a key give runs of 60, 60 and 10 before the key's line.
    if (pendingFrames_.count > 0 && pendingFrames_.dt != dt) writePendingFrames();
    pendingFrames_.dt = dt;
    if (++pendingFrames_.count < longestRun) return;
    writePendingFrames();
    out_.flush();
}

void InputRecorder::writePendingFrames() {
    if (pendingFrames_.count == 0) return;
    out_ << InputRecording::inputLine(pendingFrames_) << '\n';
    pendingFrames_.count = 0;
}

void InputRecorder::write(const RecordedInput& input) {
    if (!recording()) return;
    writePendingFrames();
    out_ << InputRecording::inputLine(input) << '\n' << std::flush;
}

}  // namespace hp
