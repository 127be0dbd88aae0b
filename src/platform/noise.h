#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

namespace hp {

// Smooth 1D value noise: random heights on whole-number positions, blended
// with a fade curve whose slope vanishes at each of them. Every value is in
// [0, 1]; the same seed gives the same noise; channels are independent.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0) : seed_(seed) {}

    // Throws std::invalid_argument when x is not finite.
    float sample(float x, std::uint32_t channel = 0) const;
    glm::vec3 sample3(float x) const;  // channels 0, 1, 2

    // The game's shake source: the default noise at game time × speed.
    static glm::vec3 smooth3(float speed);

private:
    float height(std::int64_t cell, std::uint32_t channel) const;

    std::uint32_t seed_;
};

}  // namespace hp
