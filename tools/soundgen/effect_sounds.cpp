/*
 * Builds one-shot effects by layering short tones, filtered noise bursts and metal rings. Each
 * builder opens a buffer of fixed length, mixes its layers in at a start time and gain, and
 * normalizes last, when the sum is complete. Fixed noise seeds, different for each layer, keep the
 * clips repeatable and the layers unlike. Registering stores only the functions, so synthesis
 * happens when a recipe is called.
 */
#include <cmath>

#include "soundgen/sound_book.h"
#include "soundgen/synth.h"

namespace hp::sound {
namespace {

// The burst gets its envelope before the filter, so a high q can smear a very short attack.
SoundBuffer bandNoise(float seconds, std::uint32_t seed, Envelope env, float hz, float q) {
    SoundBuffer out = noiseBurst(seconds, seed, env);
    applyFilter(out, Biquad::bandPass(hz, q));
    return out;
}

// Magazine out, a slide of metal, magazine in, bolt released.
SoundBuffer reload() {
    // Layers that share a start time are heard as one event; there are four, at 0.04, 0.30, 0.62
    // and 0.95 s. The last ring ends at 1.15 s, just inside the buffer.
    SoundBuffer out(1.2f);
    out.mix(bandNoise(0.08f, 41, {0.001f, 0.015f}, 3200, 1.2f), 0.04f, 1.0f);
    out.mix(metalRing(2100, 0.15f, 0.04f), 0.04f, 0.3f);
    out.mix(bandNoise(0.18f, 42, {0.06f, 0.05f}, 1500, 0.8f), 0.30f, 0.6f);
    out.mix(bandNoise(0.1f, 43, {0.001f, 0.02f}, 1800, 1.0f), 0.62f, 1.2f);
    out.mix(tone(Wave::sine, 220, 120, 0.08f, {0.001f, 0.02f}), 0.62f, 0.5f);
    out.mix(bandNoise(0.08f, 44, {0.0005f, 0.01f}, 4200, 1.5f), 0.95f, 1.0f);
    out.mix(metalRing(2900, 0.2f, 0.05f), 0.95f, 0.35f);
    out.normalize(0.85f);
    return out;
}

SoundBuffer explosion() {
    SoundBuffer out(2.2f);
    out.mix(tone(Wave::sine, 90, 28, 1.2f, {0.002f, 0.35f}), 0, 1.0f);
    SoundBuffer blast = noiseBurst(2.2f, 51, {0.003f, 0.45f});
    applyFilter(blast, Biquad::lowPass(900));
    out.mix(blast, 0, 1.4f);
    SoundBuffer rumble = noiseBurst(2.2f, 52, {0.05f, 0.8f});
    applyFilter(rumble, Biquad::lowPass(160));
    // A second pass with a fresh filter doubles the slope above 160 Hz, leaving little but the low
    // rumble.
    applyFilter(rumble, Biquad::lowPass(160));
    out.mix(rumble, 0, 3.0f);
    for (int i = 0; i < 14; ++i) {
        // The remainder runs 0, 2, 4, 1, 3 and repeats, which makes the crackles uneven: the first
        // four fall at 0.050, 0.131, 0.212 and 0.228 s. They stay in order because the smallest
        // gap is 0.016 s. The gain falls from 0.6 to 0.145 and would turn negative from i = 18 on.
        const float at = 0.05f + 0.055f * i + 0.013f * static_cast<float>((i * 7) % 5);
        out.mix(bandNoise(0.05f, 60 + i, {0.0005f, 0.008f}, 2500 + 300.0f * (i % 4), 1.0f), at, 0.6f - 0.035f * i);
    }
    out.normalize(0.9f);
    return out;
}

// A grenade landing: metal pings bouncing to rest.
SoundBuffer grenade() {
    SoundBuffer out(1.0f);
    // The gaps shrink from 0.26 to 0.08 s as the bounces die down. The loop below runs to 5, so
    // its bound must change with this list.
    const float times[] = {0.0f, 0.26f, 0.45f, 0.58f, 0.66f};
    for (int i = 0; i < 5; ++i) {
        const float gain = 1.0f - 0.18f * i;
        out.mix(metalRing(2450 + 90.0f * i, 0.3f, 0.07f), times[i], gain * 0.7f);
        out.mix(bandNoise(0.03f, 70 + i, {0.0005f, 0.006f}, 5000, 1.0f), times[i], gain);
        out.mix(tone(Wave::sine, 300, 150, 0.06f, {0.001f, 0.015f}), times[i], gain * 0.5f);
    }
    out.normalize(0.85f);
    return out;
}

SoundBuffer hitBody() {
    SoundBuffer out(0.25f);
    out.mix(tone(Wave::sine, 150, 60, 0.25f, {0.001f, 0.05f}), 0, 1.0f);
    SoundBuffer slap = noiseBurst(0.25f, 81, {0.001f, 0.04f});
    applyFilter(slap, Biquad::lowPass(700));
    out.mix(slap, 0, 1.2f);
    out.mix(bandNoise(0.2f, 82, {0.01f, 0.04f}, 900, 2.0f), 0.01f, 0.8f);
    out.normalize(0.85f);
    return out;
}

SoundBuffer hitHead() {
    SoundBuffer out(0.4f);
    SoundBuffer crack = noiseBurst(0.1f, 91, {0.0005f, 0.012f});
    applyFilter(crack, Biquad::highPass(2500));
    out.mix(crack, 0, 1.0f);
    out.mix(tone(Wave::sine, 180, 80, 0.2f, {0.001f, 0.04f}), 0, 0.8f);
    out.mix(metalRing(1750, 0.4f, 0.12f), 0, 0.45f);
    out.normalize(0.85f);
    return out;
}

SoundBuffer ricochet() {
    SoundBuffer out(0.75f);
    SoundBuffer crack = noiseBurst(0.06f, 95, {0.0005f, 0.01f});
    applyFilter(crack, Biquad::highPass(3000));
    out.mix(crack, 0, 0.8f);
    SoundBuffer whine(0.7f);
    float phase = 0;
    for (std::size_t i = 0; i < whine.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        const float hz = 3400.0f * std::exp(-t * 2.2f) * (1 + 0.02f * std::sin(t * 70));
        // The phase is summed in cycles because the pitch keeps changing; multiplying the current
        // hz by t would bend the glide. The pitch falls from 3400 Hz to about 730 Hz at 0.7 s,
        // with a 2 percent wobble on top.
        phase += hz / sampleRate;
        whine[i] = waveAt(Wave::sine, phase) * Envelope{0.01f, 0.22f}.at(t, 0.7f);
    }
    out.mix(whine, 0.02f, 0.7f);
    out.normalize(0.85f);
    return out;
}

}  // namespace

void addEffectSounds(std::vector<SoundRecipe>& out) {
    out.push_back({"reload", reload});
    out.push_back({"explosion", explosion});
    out.push_back({"grenade", grenade});
    out.push_back({"hit_body", hitBody});
    out.push_back({"hit_head", hitHead});
    out.push_back({"ricochet", ricochet});
}

}  // namespace hp::sound
