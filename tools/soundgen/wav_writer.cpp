/*
 * Writes a 44-byte header and then the samples, low byte first whatever the host's byte order. The
 * sizes precede the data, so they are computed from the sample count up front. The stream is
 * tested once, after the last sample.
 */
#include "soundgen/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace hp::sound {
namespace {

void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}

}  // namespace

void writeWav(const std::filesystem::path& file, const SoundBuffer& sound) {
    std::ofstream out(file, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(sound.size() * 2);
    out.write("RIFF", 4);
    // Counts the bytes after this field: 36 of header plus the data.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, sampleRate);
    put32(out, sampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : sound.samples()) {
        // Clamping first keeps the product within 16 bits: 1.5 becomes 32767.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    // A failed open leaves the stream in a failed state, so it is caught here too.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace hp::sound
