/*
 * Synthesises gunshots from rows of numbers. shot turns one ShotStyle into a finished clip by
 * layering noise, a falling tone and optional metal rings, and the two tables supply a row for
 * each rifle. The minigun calls shot three times and adds a motor sound. Recipes are named by
 * prefix and row index, so reordering a table moves sounds to other weapons.
 */
#include <string>

#include "soundgen/sound_book.h"
#include "soundgen/synth.h"

namespace hp::sound {
namespace {

// One gunshot: a bright crack, a noisy body, a low thump, a room tail and,
// for bolt actions, the bolt cycling afterwards.
struct ShotStyle {
    // The tables fill these fields by position, so the order here and in the rows must change
    // together. Four groups of frequency, decay and gain follow the length.
    float length;
    float crackHz, crackDecay, crackGain;
    float bodyHz, bodyDecay, bodyGain;
    float thumpHz, thumpDecay, thumpGain;
    float tailHz, tailDecay, tailGain;
    float boltAt = 0;  // seconds; 0 for none
    std::uint32_t seed = 1;
    float ringHz = 0;  // metallic ring of the action; 0 for none
    float ringGain = 0;
};

SoundBuffer shot(const ShotStyle& s) {
    SoundBuffer out(s.length);
    SoundBuffer crack = noiseBurst(s.length, s.seed, {0.0005f, s.crackDecay});
    applyFilter(crack, Biquad::highPass(s.crackHz));
    out.mix(crack, 0, s.crackGain);
    // The body and the tail derive their own seeds, so the three noise layers differ: seed 11
    // gives 78 here and 148 for the tail.
    SoundBuffer body = noiseBurst(s.length, s.seed * 7 + 1, {0.001f, s.bodyDecay});
    applyFilter(body, Biquad::lowPass(s.bodyHz, 0.9f));
    out.mix(body, 0, s.bodyGain);
    // The thump drops from 2.5 times its pitch over four decay times; a row with 90 Hz and 0.05 s
    // falls from 225 to 90 Hz in 0.2 s.
    out.mix(tone(Wave::sine, s.thumpHz * 2.5f, s.thumpHz, s.thumpDecay * 4, {0.001f, s.thumpDecay}), 0, s.thumpGain);
    SoundBuffer tail = noiseBurst(s.length, s.seed * 13 + 5, {0.02f, s.tailDecay});
    applyFilter(tail, Biquad::lowPass(s.tailHz));
    // The late start and slow attack keep the tail from covering the crack.
    out.mix(tail, 0.015f, s.tailGain);
    if (s.ringHz > 0) out.mix(metalRing(s.ringHz, s.length, 0.06f), 0.004f, s.ringGain);
    // The bolt is two rings, the higher one 0.22 s after the first. They need 0.34 s in total, so
    // boltAt must lie at least that far before the end: 0.4 s in a clip of 0.8 s still fits.
    if (s.boltAt > 0) {
        SoundBuffer back = metalRing(1900, 0.12f, 0.03f);
        SoundBuffer home = metalRing(2600, 0.12f, 0.025f);
        out.mix(back, s.boltAt, 0.25f);
        out.mix(home, s.boltAt + 0.22f, 0.3f);
    }
    // The level is set here, so a row's gains decide the balance of its layers and not how loud
    // the weapon is.
    out.normalize(0.9f);
    return out;
}

// Assault rifles 0..6, from the plain starter to the heavy gold-trimmed one;
// rifle 5 carries a suppressor.
std::vector<ShotStyle> rifleStyles() {
    // Most rows end at the seed and get no ring; the third and fifth add a pitch and gain for it.
    // The 0 before each seed means no bolt.
    return {
        {0.45f, 3000, 0.012f, 0.8f, 2200, 0.06f, 1.0f, 90, 0.05f, 0.8f, 900, 0.12f, 0.35f, 0, 11},
        {0.34f, 4200, 0.009f, 1.0f, 3200, 0.035f, 0.9f, 110, 0.03f, 0.6f, 1400, 0.07f, 0.3f, 0, 12},
        {0.44f, 3600, 0.010f, 0.9f, 2000, 0.06f, 1.0f, 130, 0.045f, 0.9f, 1100, 0.12f, 0.35f, 0, 13, 1400, 0.2f},
        {0.50f, 2600, 0.014f, 0.7f, 1800, 0.07f, 1.1f, 75, 0.06f, 1.0f, 800, 0.16f, 0.4f, 0, 14},
        {0.50f, 5000, 0.008f, 1.1f, 3800, 0.04f, 0.8f, 120, 0.03f, 0.6f, 1800, 0.16f, 0.3f, 0, 15, 2300, 0.15f},
        {0.30f, 1500, 0.006f, 0.3f, 900, 0.035f, 1.0f, 150, 0.025f, 0.5f, 600, 0.05f, 0.2f, 0, 16},
        {0.60f, 2200, 0.016f, 0.8f, 1500, 0.09f, 1.2f, 60, 0.08f, 1.2f, 700, 0.2f, 0.45f, 0, 17},
    };
}

// Sniper rifles 0..5: longer booms and tails, a bolt for the bolt actions;
// rifle 5 carries a suppressor.
std::vector<ShotStyle> sniperStyles() {
    // The third row has boltAt 0 and so is the one without a bolt sound.
    return {
        {1.10f, 2800, 0.015f, 0.8f, 1600, 0.10f, 1.0f, 70, 0.08f, 1.0f, 700, 0.30f, 0.45f, 0.55f, 21},
        {1.20f, 3400, 0.014f, 0.9f, 2000, 0.11f, 1.0f, 65, 0.09f, 1.1f, 800, 0.35f, 0.45f, 0.6f, 22},
        {0.90f, 3800, 0.012f, 1.0f, 2400, 0.08f, 0.9f, 85, 0.06f, 0.8f, 1000, 0.28f, 0.4f, 0, 23},
        {1.30f, 2400, 0.018f, 0.8f, 1300, 0.13f, 1.1f, 55, 0.10f, 1.2f, 600, 0.40f, 0.5f, 0.7f, 24},
        {1.50f, 2000, 0.022f, 0.9f, 1000, 0.16f, 1.3f, 42, 0.14f, 1.4f, 450, 0.50f, 0.55f, 0.8f, 25},
        {0.80f, 1400, 0.008f, 0.3f, 800, 0.06f, 1.0f, 95, 0.04f, 0.6f, 500, 0.12f, 0.25f, 0.4f, 26},
    };
}

// The vehicle's multi-barrel gun: three rounds in a buzz over a motor whine.
SoundBuffer minigunShot() {
    SoundBuffer out(0.45f);
    const ShotStyle round{0.2f, 4400, 0.006f, 0.9f, 3000, 0.03f, 0.9f, 140, 0.025f, 0.6f, 1500, 0.05f, 0.2f, 0, 31};
    for (std::uint32_t i = 0; i < 3; ++i) {
        ShotStyle next = round;
        // A new seed for each round keeps the three from being exact copies.
        next.seed += i;
        // The rounds start at 0, 0.06 and 0.12 s with gains 1, 0.85 and 0.7. Each lasts 0.2 s, so
        // they overlap, and the last ends at 0.32 s.
        out.mix(shot(next), 0.06f * i, 1.0f - 0.15f * i);
    }
    SoundBuffer whine = tone(Wave::saw, 220, 160, 0.45f, {0.01f, 0.25f});
    applyFilter(whine, Biquad::lowPass(900));
    out.mix(whine, 0, 0.25f);
    // Each round was normalized alone, but the overlapping sum needs it again.
    out.normalize(0.9f);
    return out;
}

void addStyles(std::vector<SoundRecipe>& out, const std::string& prefix, const std::vector<ShotStyle>& styles) {
    for (std::size_t i = 0; i < styles.size(); ++i) {
        // Captured by value, since the table is a temporary that does not outlive addShotSounds.
        const ShotStyle style = styles[i];
        out.push_back({prefix + std::to_string(i), [style] { return shot(style); }});
    }
}

}  // namespace

void addShotSounds(std::vector<SoundRecipe>& out) {
    addStyles(out, "shot_rifle_", rifleStyles());
    addStyles(out, "shot_sniper_", sniperStyles());
    out.push_back({"shot_minigun", minigunShot});
}

}  // namespace hp::sound
