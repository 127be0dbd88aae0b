/*
 * Samples the random source to check its range bounds, and reseeds it to check that a sequence
 * repeats.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine.h"

namespace hp {
namespace {

TEST(RandomTest, IntegerRangesExcludeAndFloatRangesIncludeTheUpperBound) {
    RandomSource random(7);
    std::set<int> ints;
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        ints.insert(random.range(2, 5));
        const float f = random.range(0.0f, 1.0f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    // With 20000 draws a value that can occur is practically certain to turn up, so a 5 would show
    // here.
    EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    // Equal bounds leave nothing to choose from and give the bound itself.
    EXPECT_EQ(random.range(3, 3), 3);
}

TEST(RandomTest, OneSeedGivesOneSequence) {
    Engine engine;
    Random::initState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::range(5.0f, 10.0f));
    Random::initState(42);
    for (float expected : first) EXPECT_EQ(Random::range(5.0f, 10.0f), expected);
}

}  // namespace
}  // namespace hp
