/*
 * Checks that Noise gives values from 0 to 1 that vary widely yet change smoothly, differ by axis
 * and seed, and repeat for the same seed. The static smooth3 is compared with sampling a default
 * Noise at game time times speed, and positions that are not finite must throw.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/noise.h"

namespace hp {
namespace {

// The fade curve's slope peaks at 1.875, so a step of h moves a value by at most 1.875 h.
constexpr float maxSlope = 1.875f;

struct Stretch {
    float from, to, step;
};

TEST(Noise, StaysInRangeVariesAndMovesOnlyBySmallSteps) {
    // From 65536 on, neighbouring floats lie 1/128 = 0.0078125 apart, so the second step is the
    // smallest that adds exactly there. A step of 0.001 would round away and the loop would never
    // advance.
    const Stretch stretches[] = {{-50, 50, 0.01f}, {65530, 65542, 0.0078125f}};  // the second crosses the wrap
    for (std::uint32_t seed : {0u, 7u, 123456u}) {
        const Noise noise(seed);
        for (const Stretch& s : stretches) {
            // The extremes start at the wrong ends of the range, so the first samples set both.
            float low = 1, high = 0;
            glm::vec3 previous = noise.sample3(s.from);
            for (float x = s.from + s.step; x <= s.to; x += s.step) {
                const glm::vec3 v = noise.sample3(x);
                for (int axis = 0; axis < 3; ++axis) {
                    ASSERT_GE(v[axis], 0.0f) << "seed " << seed << " x " << x;
                    ASSERT_LE(v[axis], 1.0f) << "seed " << seed << " x " << x;
                    // With a step of 0.01 the limit is 1.875 * 0.01 * 1.01, about 0.0189; the
                    // extra one percent absorbs float rounding.
                    ASSERT_LE(std::abs(v[axis] - previous[axis]), maxSlope * s.step * 1.01f) << "seed " << seed << " x " << x;
                    low = std::min(low, v[axis]);
                    high = std::max(high, v[axis]);
                }
                previous = v;
            }
            EXPECT_GT(high - low, 0.5f) << "seed " << seed;
        }
    }
}

TEST(Noise, AxesAndSeedsDifferAndTheSameSeedRepeats) {
    const Noise noise(7);
    float axisGap = 0, seedGap = 0;
    for (float x = 0; x < 100; x += 0.37f) {
        const glm::vec3 v = noise.sample3(x);
        axisGap += std::abs(v.x - v.y) + std::abs(v.y - v.z) + std::abs(v.x - v.z);
        seedGap += glm::length(v - Noise(8).sample3(x));
        ASSERT_EQ(v, Noise(7).sample3(x));
    }
    // The loop takes about 100 / 0.37, or 270, samples. The axis average covers the sum of three
    // pairwise gaps, not a single gap.
    EXPECT_GT(axisGap / 270, 0.1f);
    EXPECT_GT(seedGap / 270, 0.1f);
}

TEST(Noise, SmoothSourceRunsOnGameTimeTimesSpeed) {
    Engine engine;
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
    const glm::vec3 slow = Noise::smooth3(0.5f);
    EXPECT_EQ(slow, Noise().sample3(Time::time() * 0.5f));
    EXPECT_EQ(Noise::smooth3(3), Noise().sample3(Time::time() * 3));

    // With game time frozen, another frame must leave the sampled position, and so the value,
    // exactly unchanged.
    Time::setTimeScale(0);
    engine.frame(1.0f / 60);
    EXPECT_EQ(Noise::smooth3(0.5f), slow);
}

TEST(Noise, NonFinitePositionIsRefused) {
    const Noise noise;
    EXPECT_THROW(noise.sample(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(noise.sample3(std::numeric_limits<float>::infinity()), std::invalid_argument);
}

}  // namespace
}  // namespace hp
