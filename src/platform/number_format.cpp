#include "platform/number_format.h"

#include <charconv>
#include <cmath>

namespace hp {

namespace {

// Room for any float in fixed notation: at most 39 integer digits, or a
// denormal's 45 decimals behind "-0.".
constexpr int bufferSize = 64;

template <typename T, typename... Format>
std::string charsOf(T v, Format... format) {
    char buffer[bufferSize];
    const char* end = std::to_chars(buffer, buffer + bufferSize, v, format...).ptr;
    return std::string(buffer, static_cast<std::size_t>(end - buffer));
}

// C#'s "00": the magnitude padded to two digits, the sign in front.
std::string atLeastTwoDigits(int v) {
    const unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    const std::string digits = charsOf(magnitude);
    return std::string(v < 0 ? "-" : "") + (digits.size() < 2 ? "0" : "") + digits;
}

}  // namespace

std::string plainNumber(float v) {
    // Shortest form alone would write 1e+06; adding 0 turns -0 into 0.
    if (std::abs(v) < 1e7f && std::trunc(v) == v) return charsOf(v + 0.0f, std::chars_format::fixed);
    return charsOf(v);
}

std::string plainNumber(int v) { return charsOf(v); }

std::string formatTwoDigits(int minutes, int seconds) {
    return atLeastTwoDigits(minutes) + ":" + atLeastTwoDigits(seconds);
}

std::string formatF0(float v) {
    // std::round takes halves away from zero; adding 0 turns -0 into 0.
    return charsOf(std::round(v) + 0.0f, std::chars_format::fixed);
}

}  // namespace hp
