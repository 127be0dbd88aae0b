#pragma once
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/engine.h"

namespace hp {

// The engine's sound: the backend that plays the voices, and the global pause.
// Without a device it runs headless, timing voices on the engine's real clock.
class AudioSystem : public Service {
public:
    explicit AudioSystem(Engine& engine);

    // The window front-end plugs in its device before the first scene loads;
    // voices of the previous backend are forgotten.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }

    bool paused() const { return paused_; }
    void setPaused(bool paused);

private:
    std::unique_ptr<AudioBackend> backend_;
    bool paused_ = false;
};

}  // namespace hp
