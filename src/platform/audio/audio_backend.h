#pragma once
#include <cstdint>

#include "platform/assets.h"

namespace hp {

using VoiceId = std::uint64_t;  // 0 names no voice

// Where sounds go: a log without an audio device, OpenAL in the window.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual VoiceId play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    // A voice held by the global pause still counts as playing.
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void setPaused(bool paused) = 0;
};

}  // namespace hp
