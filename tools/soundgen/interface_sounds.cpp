/*
 * Builds the short clips for the interface from tones, chimes and ticks of noise. The builders mix
 * their layers into a buffer and normalize at the end, except chime, which is a building block and
 * leaves the level to its callers. Registration pairs each finished builder with the clip's name
 * and renders nothing yet.
 */
#include "soundgen/sound_book.h"
#include "soundgen/synth.h"

namespace hp::sound {
namespace {

SoundBuffer click() {
    SoundBuffer out(0.06f);
    out.mix(tone(Wave::sine, 2000, 1400, 0.05f, {0.0005f, 0.008f}), 0, 1.0f);
    SoundBuffer tick = noiseBurst(0.02f, 101, {0.0002f, 0.002f});
    applyFilter(tick, Biquad::highPass(3000));
    out.mix(tick, 0, 0.6f);
    out.normalize(0.7f);
    return out;
}

// A bright tone with a few odd harmonics, like a small bell.
SoundBuffer chime(float hz, float seconds, float decay) {
    SoundBuffer out(seconds);
    out.mix(tone(Wave::sine, hz, hz, seconds, {0.002f, decay}), 0, 1.0f);
    // The upper partials fade faster than the base tone, so the note starts bright and grows
    // mellow.
    out.mix(tone(Wave::sine, hz * 3, hz * 3, seconds, {0.002f, decay * 0.5f}), 0, 0.3f);
    out.mix(tone(Wave::triangle, hz * 2, hz * 2, seconds, {0.002f, decay * 0.7f}), 0, 0.2f);
    return out;
}

SoundBuffer coin() {
    SoundBuffer out(0.5f);
    out.mix(chime(midiToHz(83), 0.1f, 0.05f), 0, 0.8f);
    // The second note is five semitones higher and enters before the first has ended. It stops at
    // 0.495 s, just within the buffer.
    out.mix(chime(midiToHz(88), 0.42f, 0.12f), 0.075f, 1.0f);
    out.normalize(0.8f);
    return out;
}

SoundBuffer spinTick() {
    SoundBuffer out(0.04f);
    out.mix(tone(Wave::sine, 1800, 1500, 0.03f, {0.0003f, 0.006f}), 0, 1.0f);
    SoundBuffer tick = noiseBurst(0.02f, 111, {0.0002f, 0.003f});
    applyFilter(tick, Biquad::bandPass(3500, 1.5f));
    out.mix(tick, 0, 1.5f);
    out.normalize(0.6f);
    return out;
}

// A rising major arpeggio that settles into a ringing chord.
SoundBuffer prize() {
    SoundBuffer out(1.4f);
    const int notes[] = {72, 76, 79, 84};
    // Each note starts 0.1 s later and is 0.1 s shorter than the one before, so the four end
    // together at 1.4 s.
    for (int i = 0; i < 4; ++i) out.mix(chime(midiToHz(notes[i]), 1.4f - 0.1f * i, 0.35f), 0.1f * i, 0.6f);
    for (int note : {72, 76, 79, 84}) out.mix(chime(midiToHz(note + 12), 0.9f, 0.3f), 0.45f, 0.15f);
    out.normalize(0.8f);
    return out;
}

SoundBuffer shield() {
    SoundBuffer out(1.0f);
    // Slightly detuned copies beat against each other: the outer two lie about 2 Hz apart at the
    // start of the sweep and about 8 Hz apart at its end.
    for (float detune : {0.995f, 1.0f, 1.006f}) {
        SoundBuffer sweep = tone(Wave::saw, 180 * detune, 720 * detune, 1.0f, {0.25f, 0.35f});
        applyFilter(sweep, Biquad::lowPass(1800));
        out.mix(sweep, 0, 0.4f);
    }
    for (int note : {79, 86, 91}) out.mix(tone(Wave::sine, midiToHz(note), midiToHz(note), 0.8f, {0.2f, 0.25f}), 0.15f, 0.15f);
    out.normalize(0.8f);
    return out;
}

}  // namespace

void addInterfaceSounds(std::vector<SoundRecipe>& out) {
    out.push_back({"click", click});
    out.push_back({"coin", coin});
    out.push_back({"spin_tick", spinTick});
    out.push_back({"prize", prize});
    out.push_back({"shield", shield});
}

}  // namespace hp::sound
