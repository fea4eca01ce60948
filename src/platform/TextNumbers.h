#pragma once
// Numbers as text, one rule for writing and reading whatever the system
// locale: the point is the decimal separator, no thousands separators.
#include <cstdint>
#include <string>

// General format with at most `precision` significant digits: no trailing
// zeros, a point only when needed; scientific ("1.5E-6", "1E20") only when the
// value has more than `precision` integer digits or is below 0.00001.
std::string FormatGeneral(double x, int precision);

// The text a number kept as text is written with (15 significant digits).
inline std::string FloatToText(double x) { return FormatGeneral(x, 15); }

// Fixed format with exactly `decimals` decimals.
std::string FormatFixed(double x, int decimals);

// Reads a whole text as a number (surrounding blanks allowed); anything else
// gives the fallback.
double TextToFloat(const std::string &text, double fallback);
int64_t TextToInt64(const std::string &text, int64_t fallback);
bool IsFloatText(const std::string &text);

// Rounds to the nearest integer, ties to the even integer.
double RoundHalfEven(double x);
