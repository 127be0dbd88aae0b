#pragma once
#include "platform/reflect.h"

namespace hp {

// Reads and writes the running engine's global audio pause as if it were a
// bool: `AudioListener::pause = true;`, `if (AudioListener::pause) ...`.
class GlobalAudioPause {
public:
    GlobalAudioPause() = default;
    GlobalAudioPause(const GlobalAudioPause&) = delete;
    GlobalAudioPause& operator=(const GlobalAudioPause&) = delete;

    operator bool() const;
    GlobalAudioPause& operator=(bool paused);
};

template <>
struct FieldCodec<GlobalAudioPause> {
    static Json toJson(const GlobalAudioPause& pause) { return static_cast<bool>(pause); }
    static void fromJson(GlobalAudioPause& pause, const Json& j, const ReadContext&) {
        if (!j.is_boolean()) valueError("bool", j);
        pause = j.get<bool>();
    }
};

}  // namespace hp
