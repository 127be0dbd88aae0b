/*
 * Edits one vector of mono samples in place. Times in seconds become sample indices through one
 * rounding helper, and only folding changes the length.
 */
#include "soundgen/sound_buffer.h"

#include <algorithm>
#include <cmath>

namespace hp::sound {
namespace {

// Negative times count as zero; 0.5 s gives 22050 samples.
std::size_t samplesFor(float seconds) { return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * sampleRate)); }

}  // namespace

SoundBuffer::SoundBuffer(float seconds) : samples_(samplesFor(seconds), 0.0f) {}

void SoundBuffer::mix(const SoundBuffer& other, float atSeconds, float gain) {
    const std::size_t start = samplesFor(atSeconds);
    for (std::size_t i = 0; i < other.size() && start + i < size(); ++i) samples_[start + i] += other[i] * gain;
}

void SoundBuffer::mixLooped(const SoundBuffer& other, float atSeconds, float gain) {
    // The modulo below would divide by zero on an empty buffer.
    if (samples_.empty()) return;
    const std::size_t start = samplesFor(atSeconds);
    for (std::size_t i = 0; i < other.size(); ++i) samples_[(start + i) % size()] += other[i] * gain;
}

void SoundBuffer::normalize(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale by; dividing would turn it into NaN.
    if (loudest <= 0) return;
    for (float& s : samples_) s *= peak / loudest;
}

void SoundBuffer::foldIntoLoop(float loopSeconds, float fadeSeconds) {
    const std::size_t loop = std::min(samplesFor(loopSeconds), size());
    // Only what was rendered beyond the loop can be blended in.
    const std::size_t fade = std::min(samplesFor(fadeSeconds), size() - loop);
    for (std::size_t i = 0; i < fade; ++i) {
        // Sample 0 becomes the one that followed the cut, so the wrap is seamless.
        const float t = static_cast<float>(i) / static_cast<float>(fade);
        samples_[i] = samples_[i] * t + samples_[loop + i] * (1 - t);
    }
    samples_.resize(loop);
}

}  // namespace hp::sound
