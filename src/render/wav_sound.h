#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace hp {

struct WavError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// 16-bit PCM samples of a RIFF WAVE file, interleaved when in stereo.
struct WavSound {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    // Reads 8- or 16-bit PCM with one or two channels; throws WavError saying what is wrong.
    static WavSound parse(const std::vector<unsigned char>& bytes);
    static WavSound read(const std::filesystem::path& file);
};

}  // namespace hp
