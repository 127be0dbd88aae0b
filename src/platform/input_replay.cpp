/*
 * Replays a recorded session on a fresh engine and checks it frame by frame. One cursor, next_,
 * walks the recording: run() takes the commands, screen sizes, mouse and key inputs, while
 * onFrame(), called back from inside the engine's frames, checks off the recorded frames. Frames
 * run by a console command and frames run by runFrames() thus pass the same check. The first
 * mismatch is kept in divergence_, which ends the loops of both run() and runFrames().
 */
#include "platform/input_replay.h"

#include "platform/console.h"
#include "platform/profile_store.h"
#include "platform/render/screen.h"
#include "platform/state_digest.h"

namespace hp {
namespace {

std::unique_ptr<ProfileStore> profileOf(const RecordingHeader& header) {
    std::unique_ptr<ProfileStore> store = ProfileStore::inMemory();
    for (const ProfileEntry& entry : header.profile) {
        if (entry.value.kind == ProfileValue::Kind::Int) store->setInt(entry.key, entry.value.asInt());
        else store->setFloat(entry.key, entry.value.asFloat());
    }
    return store;
}

std::string at(const RecordedInput& input) { return " (line " + std::to_string(input.fileLine) + ")"; }

}  // namespace

// The recording is held by reference, so it must outlive the replay. Calendar and screen size are
// set before the engine is built, so its construction already sees the session's values.
InputReplay::InputReplay(const InputRecording& recording, ReplayHost host)
    : recording_(recording), host_(std::move(host)) {
    const RecordingHeader& header = recording.header;
    DateTime::pinNow(header.date);
    Screen::setSize(header.screen.x, header.screen.y);
    engine_ = std::make_unique<Engine>(profileOf(header));
    engine_->random().seed(header.seed);
    if (!header.assetDir.empty()) engine_->scenes().setAssetDirectory(header.assetDir);
    engine_->inputPass.push_back([this] { onFrame(); });
    // A session killed outright: its recording stops after some frame, and so does the replay.
    engine_->betweenFrames.push_back([this] {
        if (next_ >= recording_.inputs.size() && !recording_.ended) engine_->requestQuit();
    });
}

InputReplay::~InputReplay() {
    // The engine is torn down while the session's date is still pinned, and before the members its
    // callbacks reach through this are gone.
    engine_.reset();
    DateTime::pinNow(std::nullopt);
}

// Right after each frame's input latch: the recording must hold this frame.
void InputReplay::onFrame() {
    if (divergence_) return;
    const std::int64_t frame = engine_->clock().frameCount;
    const auto& inputs = recording_.inputs;
    // A window that follows the frames on its own (the bot's) took its size between two of them.
    for (; framesIntoRun_ == 0 && next_ < inputs.size() && inputs[next_].kind == RecordedInput::Kind::screen; ++next_)
        Screen::setSize(inputs[next_].size.x, inputs[next_].size.y);
    if (next_ >= inputs.size() && !recording_.ended) return engine_->requestQuit();  // killed before this frame
    // A frame may only fall on a frames entry; a command or the end line here means the engine ran
    // one too many.
    if (next_ >= inputs.size() || inputs[next_].kind != RecordedInput::Kind::frames) {
        const std::string there = next_ < inputs.size() ? "its next input is on line " + std::to_string(inputs[next_].fileLine)
                                                        : "it has ended";
        return diverge("frame " + std::to_string(frame) + " ran where the recording has none (" + there + ")");
    }
    const RecordedInput& run = inputs[next_];
    const float dt = engine_->clock().unscaledDeltaTime;
    // Compared without tolerance: the smallest difference in frame time is a divergence.
    if (dt != run.dt)
        return diverge("frame " + std::to_string(frame) + " took " + Json(dt).dump() + " s where the recording has " +
                       Json(run.dt).dump() + " s" + at(run));
    // With a count of 3 the cursor stays on this entry for two frames; the third resets
    // framesIntoRun_ to 0 and moves on.
    if (++framesIntoRun_ == run.count) {
        framesIntoRun_ = 0;
        ++next_;
    }
}

// The replay goes no further: frames the console still asks for do not run.
void InputReplay::diverge(const std::string& why) {
    if (!divergence_) divergence_ = why;
    engine_->requestQuit();
}

ReplayResult InputReplay::run() {
    Console console(*engine_, recording_.header.dt);
    const auto& inputs = recording_.inputs;
    ReplayResult result;
    while (next_ < inputs.size() && !divergence_) {
        const RecordedInput& input = inputs[next_];
        switch (input.kind) {
            case RecordedInput::Kind::line:
                // The cursor moves first: the command may run frames itself, and onFrame() must
                // then find their frames entry, not this line.
                ++next_;
                console.handleLine(input.text);
                // A command that stops after 4 frames of a recorded 10 leaves framesIntoRun_ at 4.
                if (framesIntoRun_ != 0) diverge("the command" + at(input) + " ran fewer frames than recorded");
                break;
            case RecordedInput::Kind::frames: runFrames(); break;
            case RecordedInput::Kind::screen:
                ++next_;
                Screen::setSize(input.size.x, input.size.y);
                break;
            case RecordedInput::Kind::pointer:
            case RecordedInput::Kind::key:
                ++next_;
                if (!host_.input) diverge("the mouse and keys of a window session need the window front-end" + at(input));
                else host_.input(*engine_, input);
                break;
            case RecordedInput::Kind::end:
                ++next_;
                result.recordedFrames = input.frames;
                result.recordedDigest = input.digest;
                break;
        }
    }
    // Without an end line the recorded values stay empty, and matches() is false however well the
    // frames agreed.
    result.frames = engine_->clock().frameCount;
    result.digest = StateDigest::of(*engine_).hex();
    result.sceneName = engine_->scenes().active().name();
    result.divergence = divergence_;
    return result;
}

// Frames the host ran itself (a window's game loop), its input routed before each.
void InputReplay::runFrames() {
    // onFrame() moves next_ past this entry once its last frame has run, which ends the loop.
    const std::size_t run = next_;
    const float dt = recording_.inputs[run].dt;
    while (next_ == run && !divergence_) {
        if (engine_->quitRequested()) return diverge("the game quit before the frames" + at(recording_.inputs[run]));
        if (host_.beforeFrame) host_.beforeFrame(*engine_);
        engine_->frame(dt);
    }
}

}  // namespace hp
