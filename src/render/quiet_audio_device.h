#pragma once
#include <alc.h>

namespace hp {

// The default OpenAL output device, or null. Without a sound card the audio
// libraries would each print their failed attempts on stderr; the game says
// once in its own log that it runs silent, so their chatter is held back while
// the device opens. ALSOFT_LOGLEVEL, when set, still has OpenAL's say.
ALCdevice* openDefaultDeviceQuietly();

}  // namespace hp
