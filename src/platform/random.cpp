/*
 * Draws integers and floats from one seeded Mersenne Twister and offers the same draws statically
 * through the current engine. All draws move the same state on, so a repeatable run needs the same
 * order of calls.
 */
#include "platform/random.h"

#include "platform/engine.h"

namespace hp {

int RandomSource::range(int minInclusive, int maxExclusive) {
    // An empty or reversed range gives the lower bound and uses up no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float RandomSource::range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    // 24 bits of the draw over the closed interval, so both bounds can come up.
    constexpr std::uint32_t steps = (1u << 24) - 1;
    // Leaves 0 to 16777215, each exact as a float; the two ends give the factors 0 and 1.
    const std::uint32_t draw = engine_() >> 8;
    return minInclusive + (maxInclusive - minInclusive) * (static_cast<float>(draw) / static_cast<float>(steps));
}

int Random::range(int minInclusive, int maxExclusive) {
    return Engine::current().random().range(minInclusive, maxExclusive);
}
float Random::range(float minInclusive, float maxInclusive) {
    return Engine::current().random().range(minInclusive, maxInclusive);
}
float Random::value() { return Engine::current().random().value(); }
void Random::initState(std::uint32_t seed) { Engine::current().random().seed(seed); }

}  // namespace hp
