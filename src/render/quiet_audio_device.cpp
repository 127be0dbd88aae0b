#include "render/quiet_audio_device.h"

#include <dlfcn.h>
#include <stdlib.h>

namespace hp {
namespace {

// ALSA's error hook, as libasound declares it. It is looked up at run time so
// that the game neither links ALSA nor loads it where OpenAL did not.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

SetAlsaErrorHandler alsaErrorHook() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa) return nullptr;
    auto* set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    dlclose(alsa);  // OpenAL keeps its own reference
    return set;
}

}  // namespace

ALCdevice* openDefaultDeviceQuietly() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);  // read once, at OpenAL's first call
    const SetAlsaErrorHandler setAlsaHandler = alsaErrorHook();
    if (setAlsaHandler) setAlsaHandler(ignoreAlsaError);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (setAlsaHandler) setAlsaHandler(nullptr);  // ALSA's own reports again once the device is open
    return device;
}

}  // namespace hp
