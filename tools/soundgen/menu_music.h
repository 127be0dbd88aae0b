#pragma once
#include "soundgen/sound_buffer.h"

namespace hp::sound {

// Eight bars in A minor at 120 beats a minute (16 s), written so that the
// end flows into the start: notes ringing over the end wrap round.
SoundBuffer menuMusic();

}  // namespace hp::sound
