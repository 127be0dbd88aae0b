#include "platform/audio/audio_listener.h"

namespace hp {

HP_COMPONENT(AudioListener);

}  // namespace hp
