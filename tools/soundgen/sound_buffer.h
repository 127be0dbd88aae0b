#pragma once
#include <vector>

namespace hp::sound {

constexpr int sampleRate = 44100;

// Mono samples in -1..1 at the house rate.
class SoundBuffer {
public:
    explicit SoundBuffer(float seconds);

    std::size_t size() const { return samples_.size(); }
    float seconds() const { return static_cast<float>(samples_.size()) / sampleRate; }
    float& operator[](std::size_t i) { return samples_[i]; }
    float operator[](std::size_t i) const { return samples_[i]; }
    const std::vector<float>& samples() const { return samples_; }

    // Adds `other` times gain, starting `atSeconds` in; what overhangs the end is dropped.
    void mix(const SoundBuffer& other, float atSeconds, float gain = 1.0f);
    // Adds `other` starting at atSeconds, wrapping what overhangs to the start.
    void mixLooped(const SoundBuffer& other, float atSeconds, float gain = 1.0f);
    // Scales so that the loudest sample reaches `peak`.
    void normalize(float peak);
    // Makes the end run into the start: the last `fadeSeconds` of a longer
    // render are blended into the first ones, and the buffer is cut to `loopSeconds`.
    void foldIntoLoop(float loopSeconds, float fadeSeconds);

private:
    std::vector<float> samples_;
};

}  // namespace hp::sound
