/*
 * Forwards reads and writes of the pause to the current engine's audio system, keeping no state of
 * its own.
 */
#include "platform/audio/global_audio_pause.h"

#include "platform/audio/audio_system.h"

namespace hp {

GlobalAudioPause::operator bool() const { return Engine::current().service<AudioSystem>().paused(); }

GlobalAudioPause& GlobalAudioPause::operator=(bool paused) {
    Engine::current().service<AudioSystem>().setPaused(paused);
    return *this;
}

}  // namespace hp
