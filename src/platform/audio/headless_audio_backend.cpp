/*
 * Imitates playback by storing an end time for each voice and comparing it with a clock that
 * stands still during a pause. No timer runs: a voice counts as finished once that clock reaches
 * its end.
 */
#include "platform/audio/headless_audio_backend.h"

#include <limits>

#include "platform/log.h"

namespace hp {

HeadlessAudioBackend::HeadlessAudioBackend(std::function<double()> realSeconds)
    : realSeconds_(std::move(realSeconds)) {}

// Paused at 10 and resumed at 14, the total is 4, so real second 15 is audio second 11.
double HeadlessAudioBackend::audioTime() const { return (paused_ ? pausedAt_ : realSeconds_()) - pausedTotal_; }

VoiceId HeadlessAudioBackend::play(const AudioClip& clip, float, bool loop) {
    if (!toldSilent_) {
        Debug::log("Audio: no device, running silent");
        toldSilent_ = true;
    }
    Debug::log("Audio: play " + clip.name);
    const double now = audioTime();
    // Ended voices are cleared only here; looping ones end at infinity and stay until stopped.
    std::erase_if(voiceEnds_, [now](const auto& voice) { return voice.second <= now; });
    const VoiceId voice = nextVoice_++;
    voiceEnds_[voice] = loop ? std::numeric_limits<double>::infinity() : now + soundSeconds;
    return voice;
}

void HeadlessAudioBackend::stop(VoiceId voice) { voiceEnds_.erase(voice); }

bool HeadlessAudioBackend::isPlaying(VoiceId voice) const {
    auto it = voiceEnds_.find(voice);
    return it != voiceEnds_.end() && audioTime() < it->second;
}

void HeadlessAudioBackend::setPaused(bool paused) {
    // A repeated pause must not move pausedAt_, or the time already spent paused would be lost.
    if (paused == paused_) return;
    if (paused) pausedAt_ = realSeconds_();
    else pausedTotal_ += realSeconds_() - pausedAt_;
    paused_ = paused;
}

}  // namespace hp
