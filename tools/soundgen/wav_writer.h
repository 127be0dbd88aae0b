#pragma once
#include <filesystem>

#include "soundgen/sound_buffer.h"

namespace hp::sound {

// 16-bit mono PCM WAV. Throws std::runtime_error naming the file on failure.
void writeWav(const std::filesystem::path& file, const SoundBuffer& sound);

}  // namespace hp::sound
