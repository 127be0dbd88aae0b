#pragma once
#include <cstdint>

#include "soundgen/biquad.h"
#include "soundgen/sound_buffer.h"

namespace hp::sound {

enum class Wave { sine, triangle, saw, square };

// One cycle of the wave at phase 0..1.
float waveAt(Wave wave, float phase);

// Percussive shape: a linear rise over `attack`, then an exponential fall with
// time constant `decay`; the last few milliseconds always fade to zero.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.1f;
    float at(float t, float length) const;
};

// Note shape for music: attack, decay to sustain, release after `hold`.
struct Adsr {
    float attack, decay, sustain, release;
    float at(float t, float hold) const;
};

// A tone gliding exponentially from f0 to f1 over its length.
SoundBuffer tone(Wave wave, float f0, float f1, float seconds, Envelope envelope);
SoundBuffer noiseBurst(float seconds, std::uint32_t seed, Envelope envelope);
// Bell-like ring: a few inharmonic sine partials with their own decays.
SoundBuffer metalRing(float baseHz, float seconds, float decay);
void applyFilter(SoundBuffer& buffer, Biquad filter);

float midiToHz(int note);

}  // namespace hp::sound
