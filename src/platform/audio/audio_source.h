#pragma once
#include <vector>

#include "platform/assets.h"
#include "platform/audio/audio_backend.h"
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// Plays clips from its object while it is enabled. play() restarts the
// source's own sound, playOneShot() adds one on top; stop() and disabling end
// them all.
class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` when the source comes on
    bool mute = false;        // plays at volume 0

    void play();
    void playOneShot(const AudioClip& oneShot);
    void stop();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<AudioSource>& r);

private:
    VoiceId start(const AudioClip& sound, bool looping);

    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
};

}  // namespace hp
