#pragma once
#include <string>

// The number texts the game shows in labels and writes to log lines.
namespace hp {

// Shortest text that reads back as the same float ("600", "37.6", "0.5");
// whole numbers below 1e7 never get a point or an exponent, and -0 prints "0".
std::string plainNumber(float v);
std::string plainNumber(int v);

// "03:07": each number at least two digits, zero-padded; -1 gives "-01".
std::string formatTwoDigits(int minutes, int seconds);

// Rounded to a whole number, halves away from zero; never "-0".
std::string formatF0(float v);

}  // namespace hp
