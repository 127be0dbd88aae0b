/*
 * Decodes RIFF WAVE bytes into 16-bit samples by walking the file's chunks. The format chunk has
 * to come before the data chunk, whose samples are converted by the bit depth found there; the
 * walk ends at the first data chunk and skips chunks it does not know. Reading from a path loads
 * the whole file, then parses it.
 */
#include "render/wav_sound.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace hp {
namespace {

// Built byte by byte, so neither the machine's byte order nor the pointer's alignment matters.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

Format formatOf(const unsigned char* chunk, std::uint32_t size) {
    // The fields read below end at byte 15.
    if (size < 16) throw WavError("the format chunk is too short");
    if (le16(chunk) != 1) throw WavError("not PCM samples");
    Format f{le16(chunk + 2), static_cast<int>(le32(chunk + 4)), le16(chunk + 14)};
    if (f.channels < 1 || f.channels > 2) throw WavError("only mono and stereo are played");
    if (f.bits != 8 && f.bits != 16) throw WavError("only 8- and 16-bit samples are played");
    // A rate of 2^31 or more turns negative in the cast and is refused here too.
    if (f.sampleRate <= 0) throw WavError("no sample rate");
    return f;
}

std::vector<std::int16_t> samplesOf(const unsigned char* data, std::uint32_t size, int bits) {
    std::vector<std::int16_t> out;
    if (bits == 8) {
        out.reserve(size);
        // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        for (std::uint32_t i = 0; i < size; ++i) out.push_back(static_cast<std::int16_t>((data[i] - 128) * 256));
    } else {
        out.reserve(size / 2);
        // An odd last byte is left out.
        for (std::uint32_t i = 0; i + 1 < size; i += 2) out.push_back(static_cast<std::int16_t>(le16(data + i)));
    }
    return out;
}

}  // namespace

WavSound WavSound::parse(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw WavError("not a RIFF WAVE file");
    std::optional<Format> format;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint32_t size = le32(chunk + 4);
        // The loop's condition keeps this subtraction from wrapping below zero.
        if (size > bytes.size() - at - 8) throw WavError("a chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) format = formatOf(chunk + 8, size);
        if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) throw WavError("the samples come before their format");
            return WavSound{format->channels, format->sampleRate, samplesOf(chunk + 8, size, format->bits)};
        }
        // Chunks are padded to even length: one of 5 bytes moves on by 14.
        at += 8 + size + (size & 1);
    }
    throw WavError("no samples");
}

WavSound WavSound::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw WavError("cannot open " + file.string());
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return parse(bytes);
    } catch (const WavError& e) {
        throw WavError(file.string() + ": " + e.what());
    }
}

}  // namespace hp
