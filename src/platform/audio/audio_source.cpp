/*
 * Turns a component's clip and settings into voices of the audio backend and remembers their ids
 * so that they can be ended later. The source's own sound has a single id that each play()
 * replaces, while one-shots collect in a list. Both ways of playing go through start(), which
 * answers 0 when nothing may play, and disabling the component stops whatever it started.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace hp {

HP_COMPONENT(AudioSource);

VoiceId AudioSource::start(const AudioClip& sound, bool looping) {
    // A source that is off could not stop what it started: disabling is what stops it.
    if (!isActiveAndEnabled()) {
        Debug::log("Audio: " + gameObject()->path() + " is disabled and cannot play");
        return 0;
    }
    if (sound.empty()) {
        Debug::log("Audio: " + gameObject()->path() + " has no clip to play");
        return 0;
    }
    // Volume and mute are read once, when the voice starts; changing them later does not reach a
    // voice that is already playing. A volume of 1.5 plays at 1, and a muted source still gets a
    // voice.
    const float loudness = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return Engine::current().service<AudioSystem>().backend().play(sound, loudness, looping);
}

void AudioSource::play() {
    AudioBackend& backend = Engine::current().service<AudioSystem>().backend();
    // The old voice ends even if start() then refuses, in which case voice_ becomes 0.
    if (voice_) backend.stop(voice_);
    voice_ = start(clip, loop);
}

void AudioSource::playOneShot(const AudioClip& oneShot) {
    const AudioBackend& backend = Engine::current().service<AudioSystem>().backend();
    // Finished one-shots are dropped here, so the list does not grow with every shot fired.
    std::erase_if(oneShots_, [&](VoiceId v) { return !backend.isPlaying(v); });
    if (VoiceId v = start(oneShot, false)) oneShots_.push_back(v);
}

void AudioSource::stop() {
    AudioSystem* audio = Engine::current().findService<AudioSystem>();
    // With no audio service there is nothing to stop, and stopping does not ask for one.
    if (!audio) return;
    if (voice_) audio->backend().stop(voice_);
    for (VoiceId v : oneShots_) audio->backend().stop(v);
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = Engine::current().findService<AudioSystem>();
    if (!audio) return false;
    const AudioBackend& backend = audio->backend();
    return (voice_ && backend.isPlaying(voice_)) ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [&](VoiceId v) { return backend.isPlaying(v); });
}

void AudioSource::onEnable() {
    // Runs at every enabling, not just the first, so a source switched off and on begins its clip
    // again.
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::reflect(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .method("play", &AudioSource::play)
        .method("playOneShot", &AudioSource::playOneShot)
        .method("stop", &AudioSource::stop)
        .method("isPlaying", &AudioSource::isPlaying);
}

}  // namespace hp
