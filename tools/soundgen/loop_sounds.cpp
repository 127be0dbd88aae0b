/*
 * Supplies the clips meant to repeat. The drone and the engine are rendered a quarter second
 * longer than the loop from pulsing tones and filtered noise, and the surplus is then folded over
 * the seam. The menu music is only registered here, since its notes already wrap round.
 */
#include <cmath>

#include "soundgen/menu_music.h"
#include "soundgen/noise.h"
#include "soundgen/sound_book.h"
#include "soundgen/synth.h"

namespace hp::sound {
namespace {

// In two seconds a frequency fits a whole number of cycles if it is a multiple of 0.5 Hz: 116.5 Hz
// gives 233. Changing this length means checking the pitches and pulse rates again.
constexpr float loopSeconds = 2.0f;
constexpr float foldSeconds = 0.25f;

// Every periodic part below repeats a whole number of times per loop, and the
// noise is folded over the seam, so the clip can repeat without a click.
SoundBuffer hum(float seconds, float hz, Wave wave, float pulseHz, float pulseDepth) {
    SoundBuffer out(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        // The level swings between 1 - pulseDepth and 1, starting at the low point; a depth of 0.7
        // gives 0.3 to 1.
        const float pulse = 1 - pulseDepth * (0.5f + 0.5f * std::cos(6.2831853f * pulseHz * t));
        out[i] = waveAt(wave, hz * t) * pulse;
    }
    return out;
}

// The filter is taken by value, so this noise advances its own copy of the history.
SoundBuffer filteredNoise(float seconds, std::uint32_t seed, Biquad filter) {
    SoundBuffer out(seconds);
    Noise noise(seed);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = filter.process(noise.next());
    return out;
}

SoundBuffer drone() {
    const float render = loopSeconds + foldSeconds;
    SoundBuffer out(render);
    SoundBuffer rotors = hum(render, 110, Wave::saw, 37, 0.7f);
    // The second rotor differs a little in pitch and pulse rate, so the two drift in and out of
    // step twice a second.
    rotors.mix(hum(render, 116.5f, Wave::saw, 39, 0.7f), 0, 0.8f);
    applyFilter(rotors, Biquad::lowPass(1600));
    out.mix(rotors, 0, 0.6f);
    out.mix(filteredNoise(render, 121, Biquad::bandPass(2200, 0.8f)), 0, 0.5f);
    // Folding comes before normalize because the overlap changes the levels.
    out.foldIntoLoop(loopSeconds, foldSeconds);
    out.normalize(0.7f);
    return out;
}

SoundBuffer vehicleEngine() {
    const float render = loopSeconds + foldSeconds;
    SoundBuffer out(render);
    // The pulse runs at half the pitch, so every second cycle of the 42 Hz wave is stressed alike.
    SoundBuffer block = hum(render, 42, Wave::saw, 21, 0.6f);
    block.mix(hum(render, 84, Wave::square, 21, 0.5f), 0, 0.4f);
    applyFilter(block, Biquad::lowPass(320));
    out.mix(block, 0, 1.0f);
    out.mix(filteredNoise(render, 131, Biquad::lowPass(420)), 0, 1.2f);
    out.foldIntoLoop(loopSeconds, foldSeconds);
    out.normalize(0.75f);
    return out;
}

}  // namespace

void addLoopSounds(std::vector<SoundRecipe>& out) {
    out.push_back({"drone", drone});
    out.push_back({"vehicle_engine", vehicleEngine});
    out.push_back({"menu_music", menuMusic});
}

}  // namespace hp::sound
