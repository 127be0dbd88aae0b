/*
 * Synthesizes clips sample by sample: an oscillator or noise value is multiplied by an envelope
 * taken at that sample's time. The ring stacks several such tones in one buffer, and a filter can
 * run over a finished clip in place. Nothing here normalizes, so stacked tones may exceed 1.
 */
#include "soundgen/synth.h"

#include <algorithm>
#include <cmath>

#include "soundgen/noise.h"

namespace hp::sound {
namespace {

constexpr float twoPi = 6.2831853f;
constexpr float edgeFade = 0.004f;

// Holds 1 until 4 ms before the end, then drops linearly; 2 ms before it gives 0.5.
float endFade(float t, float length) { return std::clamp((length - t) / edgeFade, 0.0f, 1.0f); }

}  // namespace

float waveAt(Wave wave, float phase) {
    // Keeps the fraction only, so callers may let the phase grow: 2.25 becomes 0.25.
    phase -= std::floor(phase);
    switch (wave) {
        case Wave::sine: return std::sin(twoPi * phase);
        case Wave::triangle: return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::saw: return 2 * phase - 1;
        case Wave::square: return phase < 0.5f ? 1.0f : -1.0f;
    }
    return 0;
}

float Envelope::at(float t, float length) const {
    const float rise = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    // The fall counts from the end of the attack, where both pieces meet at 1.
    const float fall = t < attack ? 1.0f : std::exp(-(t - attack) / decay);
    return rise * fall * endFade(t, length);
}

float Adsr::at(float t, float hold) const {
    if (t < attack) return t / attack;
    if (t < hold) {
        const float d = (t - attack) / decay;
        return sustain + (1 - sustain) * std::exp(-d);
    }
    // With hold past the attack, release starts from the level the decay had reached, so the note
    // does not jump.
    const float atRelease = sustain + (1 - sustain) * std::exp(-(hold - attack) / decay);
    return std::max(0.0f, atRelease * (1 - (t - hold) / release));
}

SoundBuffer tone(Wave wave, float f0, float f1, float seconds, Envelope envelope) {
    SoundBuffer out(seconds);
    float phase = 0;
    // Both frequencies must be positive. The glide is even in pitch: 100 to 400 Hz passes 200 Hz
    // halfway.
    const float glide = std::log(f1 / f0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        const float hz = f0 * std::exp(glide * t / seconds);
        out[i] = waveAt(wave, phase) * envelope.at(t, seconds);
        // Summing the phase keeps the wave continuous while hz changes.
        phase += hz / sampleRate;
    }
    return out;
}

SoundBuffer noiseBurst(float seconds, std::uint32_t seed, Envelope envelope) {
    SoundBuffer out(seconds);
    Noise noise(seed);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = noise.next() * envelope.at(static_cast<float>(i) / sampleRate, seconds);
    return out;
}

SoundBuffer metalRing(float baseHz, float seconds, float decay) {
    SoundBuffer out(seconds);
    constexpr float ratios[] = {1.0f, 1.51f, 2.37f, 3.14f};
    constexpr float gains[] = {1.0f, 0.6f, 0.4f, 0.25f};
    // Higher partials die sooner: k = 2 uses half of `decay`.
    for (int k = 0; k < 4; ++k) out.mix(tone(Wave::sine, baseHz * ratios[k], baseHz * ratios[k], seconds, {0.001f, decay / (1 + k * 0.5f)}), 0, gains[k]);
    return out;
}

void applyFilter(SoundBuffer& buffer, Biquad filter) {
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = filter.process(buffer[i]);
}

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880.
float midiToHz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

}  // namespace hp::sound
