#pragma once
#include <functional>
#include <unordered_map>

#include "platform/audio/audio_backend.h"

namespace hp {

// No audio device: every play becomes a log line, and each voice lasts as a
// sound would on the given clock of real seconds: one second, or for ever when
// looping. The pause holds every voice where it is.
class HeadlessAudioBackend : public AudioBackend {
public:
    static constexpr double soundSeconds = 1.0;

    explicit HeadlessAudioBackend(std::function<double()> realSeconds);

    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setPaused(bool paused) override;

private:
    double audioTime() const;  // real time less the time spent paused

    std::function<double()> realSeconds_;
    std::unordered_map<VoiceId, double> voiceEnds_;
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
    double pausedAt_ = 0;
    double pausedTotal_ = 0;
    bool toldSilent_ = false;
};

}  // namespace hp
