#pragma once
#include <cstdint>
#include <random>

namespace hp {

// The engine's one seeded generator: integer ranges exclude the upper bound,
// float ranges include both bounds.
class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 1) : engine_(seed) {}
    void seed(std::uint32_t s) { engine_.seed(s); }
    int range(int minInclusive, int maxExclusive);
    float range(float minInclusive, float maxInclusive);
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

struct Random {
    static int range(int minInclusive, int maxExclusive);
    static float range(float minInclusive, float maxInclusive);
    static float value();
    static void initState(std::uint32_t seed);
};

}  // namespace hp
