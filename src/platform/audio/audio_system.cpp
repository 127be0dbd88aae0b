/*
 * Starts out with the silent backend, timed by the engine's unscaled clock.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/headless_audio_backend.h"

namespace hp {

AudioSystem::AudioSystem(Engine& engine)
    : backend_(std::make_unique<HeadlessAudioBackend>([&engine] { return engine.clock().unscaledTime; })) {}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    // The pause is kept here so that a backend plugged in during it starts paused too.
    backend_->setPaused(paused_);
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    backend_->setPaused(paused);
}

}  // namespace hp
