/*
 * Composes the menu tune from note tables and synthesised voices. menuMusic opens a buffer of
 * exactly one loop and lets pads, bass, melody and drums each add their part, then normalizes the
 * sum. Positions are kept in beats and turned into seconds when a note is mixed. The parts go in
 * through mixLooped, so whatever rings past the end lands at the start.
 */
#include "soundgen/menu_music.h"

#include <cmath>

#include "soundgen/noise.h"
#include "soundgen/synth.h"

namespace hp::sound {
namespace {

constexpr float beat = 0.5f;
constexpr int bars = 8;
// In seconds: 8 bars of 4 beats at 0.5 s make 16.
constexpr float length = bars * 4 * beat;

struct Note {
    int midi;
    float start, beats;  // in beats
};

struct Chord {
    int root;  // bass note
    int tones[3];
};

// One chord a bar, as MIDI numbers. The closing E major pulls back to the A minor of the first
// bar, which hides the seam.
constexpr Chord progression[bars] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
                                     {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}, {40, {56, 59, 64}}};

// The notes follow one another without gaps over the 32 beats; the last starts at 30 and lasts 2.
// An edit should keep that total.
constexpr Note melody[] = {
    {76, 0, 1.5f},  {72, 1.5f, 0.5f},  {74, 2, 1},      {76, 3, 1},    {77, 4, 1.5f},  {76, 5.5f, 0.5f},  {74, 6, 1},
    {72, 7, 1},     {76, 8, 1.5f},     {79, 9.5f, 0.5f}, {76, 10, 1},   {72, 11, 1},    {74, 12, 2},       {71, 14, 1},
    {67, 15, 1},    {69, 16, 1},       {72, 17, 1},     {76, 18, 1},   {81, 19, 1},    {81, 20, 1.5f},    {79, 21.5f, 0.5f},
    {77, 22, 1},    {76, 23, 1},       {74, 24, 1},     {76, 25, 0.5f}, {77, 25.5f, 0.5f}, {79, 26, 1},    {71, 27, 1},
    {68, 28, 1},    {71, 29, 1},       {76, 30, 2},
};

// A note of a voice: a mix of waves under an ADSR, gently low-passed.
SoundBuffer voiceNote(float hz, float hold, Adsr shape, float cutoff, Wave a, Wave b, float detune, float vibrato) {
    // The release is added to the held time, so the note can fade out instead of being cut.
    SoundBuffer out(hold + shape.release);
    float pa = 0, pb = 0;
    Biquad filter = Biquad::lowPass(cutoff);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        // The vibrato, at 5.5 Hz, grows to full depth over the first half second, so short notes
        // stay nearly steady.
        const float wobble = 1 + vibrato * std::sin(6.2831853f * 5.5f * t) * std::min(1.0f, t * 2);
        pa += hz * wobble / sampleRate;
        // Both phases share the wobble, so the ratio between the two waves stays at detune.
        pb += hz * detune * wobble / sampleRate;
        out[i] = filter.process(0.5f * (waveAt(a, pa) + waveAt(b, pb))) * shape.at(t, hold);
    }
    return out;
}

void addPads(SoundBuffer& out) {
    for (int bar = 0; bar < bars; ++bar) {
        for (int tone : progression[bar].tones) {
            // A pad holds for the full 2 s bar and fades over another 0.5 s into the next chord.
            // The last one thus fades under the first bar.
            out.mixLooped(voiceNote(midiToHz(tone), 4 * beat, {0.25f, 0.6f, 0.7f, 0.5f}, 1300, Wave::saw, Wave::saw, 1.004f, 0),
                          bar * 4 * beat, 0.09f);
        }
    }
}

void addBass(SoundBuffer& out) {
    constexpr float pattern[] = {0, 0.75f, 1.5f, 2, 3, 3.5f};
    for (int bar = 0; bar < bars; ++bar) {
        for (float at : pattern) {
            // The exact comparison works because 3.5 is itself an entry of the pattern and has an
            // exact float value. That last note is a fifth above the root and leads into the next
            // bar.
            const int note = progression[bar].root + (at == 3.5f ? 7 : 0);
            out.mixLooped(voiceNote(midiToHz(note), 0.35f * beat, {0.005f, 0.15f, 0.5f, 0.08f}, 700, Wave::triangle, Wave::saw, 1, 0),
                          (bar * 4 + at) * beat, 0.32f);
        }
    }
}

void addMelody(SoundBuffer& out) {
    for (const Note& n : melody) {
        // Holding 92 percent of the written length parts the notes slightly. A detune of 2 puts
        // the square wave an octave above the triangle.
        out.mixLooped(voiceNote(midiToHz(n.midi), n.beats * beat * 0.92f, {0.01f, 0.25f, 0.55f, 0.18f}, 3000, Wave::triangle,
                                Wave::square, 2.0f, 0.006f),
                      n.start * beat, 0.26f);
    }
}

SoundBuffer drum(float seconds, std::uint32_t seed, float decay, Biquad filter) {
    SoundBuffer out = noiseBurst(seconds, seed, {0.0005f, decay});
    applyFilter(out, filter);
    return out;
}

// A marching beat: kick on one and three, snare on two and four, eighth hats,
// and a snare roll into the top of the loop.
void addDrums(SoundBuffer& out) {
    const SoundBuffer kick = tone(Wave::sine, 130, 45, 0.3f, {0.001f, 0.09f});
    SoundBuffer snare = drum(0.25f, 141, 0.07f, Biquad::bandPass(1900, 0.7f));
    snare.mix(tone(Wave::sine, 200, 170, 0.15f, {0.001f, 0.04f}), 0, 0.5f);
    const SoundBuffer hat = drum(0.06f, 142, 0.012f, Biquad::highPass(7000));
    for (int b = 0; b < bars * 4; ++b) {
        // b counts beats across the whole tune; as a bar has four, even values are its first and
        // third beats.
        out.mixLooped(b % 2 == 0 ? kick : snare, b * beat, b % 2 == 0 ? 0.45f : 0.24f);
        for (int half = 0; half < 2; ++half) out.mixLooped(hat, (b + 0.5f * half) * beat, half ? 0.06f : 0.1f);
    }
    // Four quarter-beat hits from beat 31, rising in gain from 0.08 to 0.20. The last starts at
    // 15.875 s and rings over the seam.
    for (int i = 0; i < 4; ++i) out.mixLooped(snare, (bars * 4 - 1 + 0.25f * i) * beat, 0.08f + 0.04f * i);
}

}  // namespace

SoundBuffer menuMusic() {
    SoundBuffer out(length);
    addPads(out);
    addBass(out);
    addMelody(out);
    addDrums(out);
    out.normalize(0.85f);
    return out;
}

}  // namespace hp::sound
