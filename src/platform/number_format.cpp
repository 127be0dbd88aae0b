#include "platform/number_format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace hp {

namespace {

// Room for any float in fixed notation: at most 39 integer digits, or a
// denormal's 45 decimals behind "-0.".
constexpr int bufferSize = 64;

constexpr int maxUnsignedDigits = std::numeric_limits<unsigned>::digits10 + 1;

template <typename T, typename... Format>
std::string charsOf(T v, Format... format) {
    char buffer[bufferSize];
    const char* end = std::to_chars(buffer, buffer + bufferSize, v, format...).ptr;
    return std::string(buffer, static_cast<std::size_t>(end - buffer));
}

// C#'s "00": the magnitude padded to two digits, the sign in front; written
// in place so a label refreshed every frame costs no temporary strings.
char* writeAtLeastTwoDigits(char* out, int v) {
    const unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    if (v < 0) *out++ = '-';
    if (magnitude < 10) *out++ = '0';
    return std::to_chars(out, out + maxUnsignedDigits, magnitude).ptr;
}

}  // namespace

std::string plainNumber(float v) {
    // Shortest form alone would write 1e+06; adding 0 turns -0 into 0.
    if (std::abs(v) < 1e7f && std::trunc(v) == v) return charsOf(v + 0.0f, std::chars_format::fixed);
    return charsOf(v);
}

std::string plainNumber(int v) { return charsOf(v); }

std::string formatTwoDigits(int minutes, int seconds) {
    // Each side: a sign and ten digits at most; one colon between.
    char buffer[2 * (1 + maxUnsignedDigits) + 1];
    char* end = writeAtLeastTwoDigits(buffer, minutes);
    *end++ = ':';
    end = writeAtLeastTwoDigits(end, seconds);
    return std::string(buffer, end);
}

std::string formatF0(float v) {
    // std::round takes halves away from zero; adding 0 turns -0 into 0.
    return charsOf(std::round(v) + 0.0f, std::chars_format::fixed);
}

}  // namespace hp
