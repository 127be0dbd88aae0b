/*
 * Checks the text made from numbers by plainNumber, formatTwoDigits and formatF0, mostly through
 * tables of values and expected strings. The cases gather at signs, negative zero, halves, the
 * integer limits and floats that need many digits.
 */
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace hp {
namespace {

struct FloatCase {
    float value;
    std::string text;
};

TEST(NumberFormat, PlainNumberIsShortAndWholeNumbersCarryNoPoint) {
    // Large whole numbers are written out, 1e6 as 1000000, while 1e20 takes an exponent. Negative
    // zero loses its sign.
    const std::vector<FloatCase> cases = {
        {600, "600"},         {37.6f, "37.6"},           {0.5f, "0.5"},        {-2, "-2"},
        {0, "0"},             {-0.0f, "0"},              {100000, "100000"},   {1e6f, "1000000"},
        {9999999, "9999999"}, {-4000000, "-4000000"},    {0.1f, "0.1"},        {1.0f / 3, "0.33333334"},
        {1e20f, "1e+20"},     {12345678, "12345678"},    {-1.5e-7f, "-1.5e-07"}, {INFINITY, "inf"},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(plainNumber(c.value), c.text) << "value " << c.value;
}

TEST(NumberFormat, PlainNumberReadsBackAsTheSameFloat) {
    // The last value is the next float above 7, so dropping one digit would read back as 7. The
    // value 0.1f + 0.2f shows that results of arithmetic survive too.
    for (float v : {37.6f, 1.0f / 3, 0.1f + 0.2f, -123.456f, 1e-30f, 3.4e38f, 16777215.0f, 7.0000005f}) {
        const std::string text = plainNumber(v);
        float back = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
        // Parsing must consume the whole text; otherwise a correct number followed by stray
        // characters would pass.
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
        EXPECT_EQ(back, v) << text;
    }
}

TEST(NumberFormat, PlainNumberOfInt) {
    EXPECT_EQ(plainNumber(0), "0");
    EXPECT_EQ(plainNumber(-42), "-42");
    EXPECT_EQ(plainNumber(INT_MAX), "2147483647");
    EXPECT_EQ(plainNumber(INT_MIN), "-2147483648");
}

TEST(NumberFormat, TwoDigitsPadsEachNumber) {
    struct Case {
        int minutes;
        int seconds;
        std::string text;
    };
    // The sign does not count towards the two digits, so -1 gives -01, and longer numbers are
    // never cut. INT_MIN is included because its negation does not fit in an int.
    const std::vector<Case> cases = {
        {3, 7, "03:07"}, {0, 0, "00:00"}, {12, 59, "12:59"}, {120, 5, "120:05"},
        {-1, 5, "-01:05"}, {0, -12, "00:-12"}, {INT_MIN, 0, "-2147483648:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatTwoDigits(c.minutes, c.seconds), c.text);
}

TEST(NumberFormat, F0RoundsHalvesAwayFromZero) {
    // 2.5 tells this rounding from round-half-to-even, which would give 2. 0.49999997f is the
    // float just below a half: adding 0.5 in float arithmetic rounds up to 1, so rounding by
    // floor(v + 0.5) would print 1.
    const std::vector<FloatCase> cases = {
        {2.5f, "3"},   {-2.5f, "-3"}, {99.4f, "99"},      {99.5f, "100"}, {87.6f, "88"},
        {100, "100"},  {0, "0"},      {-0.4f, "0"},       {-0.0f, "0"},   {0.49999997f, "0"},
        {3.5f, "4"},   {-1.6f, "-2"}, {1e9f, "1000000000"},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(formatF0(c.value), c.text) << "value " << c.value;
}

}  // namespace
}  // namespace hp
