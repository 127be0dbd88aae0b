/*
 * Checks which double jsonNumber gives for a float. Normally it is the one that the float's
 * shortest decimal text reads back as, so 0.02f becomes 0.02; while an ExactFloatsInJson object
 * lives it is the float widened without change.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/exact_floats.h"
#include "platform/reflect.h"

namespace hp {
namespace {

// The definition: the double that the float's shortest text reads back as.
double shortestTextValue(float v) {
    // Ample room: the shortest text of a float takes no more than about 15 characters.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, v);
    double value = 0;
    std::from_chars(text, written.ptr, value);
    return value;
}

// Compares bits because == would take -0.0 for 0.0.
void expectSameBits(double got, double expected, float v) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected)) << "for " << v;
}

TEST(JsonNumber, IsTheValueOfTheShortestTextForWholeFractionalTinyAndHugeFloats) {
    const float edges[] = {0.0f, -0.0f, 1.0f, -7.0f, 0.02f, 0.1f, 2.7f, 33.3f, 1e-7f, 123456.7f, 16777215.0f,
                           16777216.0f, 16777217.0f, 3e9f, -8388607.5f, std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), 7.038531e-26f};
    for (float v : edges) expectSameBits(jsonNumber(v), shortestTextValue(v), v);
    // A fixed seed makes each run try the same bit patterns, so a failure can be repeated.
    std::mt19937 bits(15);
    for (int i = 0; i < 200000; ++i) {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        // Infinities and NaN have no decimal text; they are checked below.
        if (std::isfinite(v)) expectSameBits(jsonNumber(v), shortestTextValue(v), v);
    }
    EXPECT_TRUE(std::isnan(jsonNumber(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(jsonNumber(std::numeric_limits<float>::infinity()), std::numeric_limits<double>::infinity());
}

TEST(JsonNumber, KeepsTheExactFloatWhileAsked) {
    {
        const ExactFloatsInJson exact;
        EXPECT_EQ(jsonNumber(0.02f), static_cast<double>(0.02f));
        {
            // The end of an inner guard must not switch off the outer one.
            const ExactFloatsInJson nested;
        }
        EXPECT_EQ(FieldCodec<float>::toJson(2.7f).get<double>(), static_cast<double>(2.7f));
    }
    EXPECT_EQ(jsonNumber(0.02f), 0.02);
}

}  // namespace
}  // namespace hp
