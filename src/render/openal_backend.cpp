/*
 * Plays clips through OpenAL, with one source per playing voice and one buffer per clip name. play
 * loads the clip's WAV file on first use, starts a source and returns a voice number, by which
 * stop and isPlaying find the source again. Finished sources are not freed when they end but at
 * the next play. A missing device, file or free source leads to silence, not to an exception.
 */
#include "render/openal_backend.h"

#include <al.h>

#include "platform/log.h"
#include "render/quiet_audio_device.h"
#include "render/wav_sound.h"

namespace hp {
namespace {

ALenum formatOf(const WavSound& sound) { return sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(std::filesystem::path soundDir) {
    ALCdevice* device = openDefaultDeviceQuietly();
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Each failure undoes what was already opened, the context before its device, and the null
    // result leaves the caller without this backend.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, std::move(soundDir)));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, std::filesystem::path soundDir)
    : device_(device), context_(context), soundDir_(std::move(soundDir)) {
    Debug::log(std::string("Audio: playing through ") + alcGetString(device, ALC_DEVICE_SPECIFIER));
}

OpenAlBackend::~OpenAlBackend() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. Likewise the context is released as current before it is destroyed.
    for (const auto& [voice, source] : voices_) alDeleteSources(1, &source);
    for (const auto& [name, buffer] : buffers_)
        if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

unsigned OpenAlBackend::bufferFor(const std::string& clip) {
    if (const auto it = buffers_.find(clip); it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    try {
        const WavSound sound = WavSound::read(soundDir_ / (clip + ".wav"));
        alGenBuffers(1, &buffer);
        alBufferData(buffer, formatOf(sound), sound.samples.data(),
                     static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
    } catch (const WavError& e) {
        Debug::log("Audio: clip \"" + clip + "\" stays silent: " + e.what());
    }
    // A clip that could not be read is stored as 0 too, so its file is tried and the failure
    // logged only once.
    buffers_[clip] = buffer;
    return buffer;
}

void OpenAlBackend::reclaimFinished() {
    std::erase_if(voices_, [](const auto& voice) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.second, AL_SOURCE_STATE, &state);
        // Paused sources are kept, since they still have to resume.
        if (state != AL_STOPPED) return false;
        alDeleteSources(1, &voice.second);
        return true;
    });
}

VoiceId OpenAlBackend::play(const AudioClip& clip, float volume, bool loop) {
    reclaimFinished();
    const ALuint buffer = bufferFor(clip.name);
    if (!buffer) return 0;
    ALuint source = 0;
    // Clears any earlier error, so the check below reports on alGenSources alone.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Debug::log("Audio: too many sounds at once; \"" + clip.name + "\" is dropped");
        return 0;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, volume);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // The position is taken relative to the listener and left at its default, so the sound stays
    // at the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcePlay(source);
    // A sound started during a pause waits with the others until setPaused(false).
    if (paused_) alSourcePause(source);
    const VoiceId voice = nextVoice_++;
    voices_[voice] = source;
    return voice;
}

void OpenAlBackend::stop(VoiceId voice) {
    const auto it = voices_.find(voice);
    // The voice may have finished and been reclaimed already, so an unknown number is ignored.
    if (it == voices_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    voices_.erase(it);
}

bool OpenAlBackend::isPlaying(VoiceId voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    // A paused voice counts as playing, because it has not ended.
    return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenAlBackend::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (const auto& [voice, source] : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(source);
        // Only paused sources are resumed: alSourcePlay on a stopped one would start a finished
        // sound again from the beginning.
        if (!paused && state == AL_PAUSED) alSourcePlay(source);
    }
}

}  // namespace hp
