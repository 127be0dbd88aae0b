/*
 * Derives the raw coefficients of each filter shape from a frequency and a Q; the constructor then
 * scales them by a0.
 */
#include "soundgen/biquad.h"

#include <algorithm>
#include <cmath>

#include "soundgen/sound_buffer.h"

namespace hp::sound {
namespace {

struct Angles {
    float cosw, alpha;
};

Angles anglesFor(float hz, float q) {
    // The upper clamp keeps w at 0.9 pi or less, so its sine, and with it alpha, stays positive
    // for a positive q.
    const float w = 2.0f * 3.14159265f * std::clamp(hz, 10.0f, sampleRate * 0.45f) / sampleRate;
    return {std::cos(w), std::sin(w) / (2.0f * q)};
}

}  // namespace

Biquad Biquad::lowPass(float hz, float q) {
    const auto [c, a] = anglesFor(hz, q);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::highPass(float hz, float q) {
    const auto [c, a] = anglesFor(hz, q);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::bandPass(float hz, float q) {
    const auto [c, a] = anglesFor(hz, q);
    return Biquad(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

}  // namespace hp::sound
