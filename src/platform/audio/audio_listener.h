#pragma once
#include "platform/audio/global_audio_pause.h"
#include "platform/component.h"
#include "platform/reflect.h"

namespace hp {

// The ears of the scene, usually on the main camera; its static pause holds
// every sound at once.
class AudioListener : public Component {
public:
    static inline GlobalAudioPause pause;

    static void reflect(Reflect<AudioListener>& r) { r.staticField("pause", &AudioListener::pause); }
};

}  // namespace hp
