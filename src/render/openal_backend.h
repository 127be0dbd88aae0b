#pragma once
#include <alc.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_backend.h"

namespace hp {

// Sound through OpenAL: each clip is the WAV file of its name in the sounds
// folder, read on first use. Voices that have finished are reclaimed as new
// ones start. The global pause holds every voice where it is.
class OpenAlBackend : public AudioBackend {
public:
    // The default output device, or null when there is none.
    static std::unique_ptr<OpenAlBackend> open(std::filesystem::path soundDir);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setPaused(bool paused) override;

private:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, std::filesystem::path soundDir);
    unsigned bufferFor(const std::string& clip);  // 0 when the clip has no sound
    void reclaimFinished();

    ALCdevice* device_;
    ALCcontext* context_;
    std::filesystem::path soundDir_;
    std::unordered_map<std::string, unsigned> buffers_;
    std::unordered_map<VoiceId, unsigned> voices_;  // to their OpenAL sources
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
};

}  // namespace hp
