#pragma once
// Numbers as text, one rule for writing and reading whatever the system
// locale: the point is the decimal separator, no thousands separators. Every
// number the program writes or reads as text (session fields, scores,
// settings, exports, exchange files, command-line values) goes through here;
// nothing in this file consults the C or C++ locale.
#include <cstdint>
#include <optional>
#include <string>

// General format with at most `precision` significant digits: no trailing
// zeros, a point only when needed; scientific ("1.5E-6", "1E20") only when the
// value has more than `precision` integer digits or is below 0.00001. A value
// that rounds to zero prints "0", never "-0".
std::string FormatGeneral(double x, int precision);

// The text a number kept as text is written with (15 significant digits).
inline std::string FloatToText(double x) { return FormatGeneral(x, 15); }

// Fixed format with exactly `decimals` decimals ("-0.00" prints as "0.00").
std::string FormatFixed(double x, int decimals);

// A plain decimal number: optional blanks around, an optional sign, digits
// with an optional point (at least one digit), and an optional exponent
// ("1.5E-6", as FormatGeneral writes it). "nan", "inf", "Infinity", hex,
// a decimal comma, an empty text and numbers out of range are not numbers.
std::optional<double> ReadFloatText(const std::string &text);
// A whole number: optional blanks around, an optional sign and digits only,
// within 64 bits.
std::optional<int64_t> ReadIntegerText(const std::string &text);

// The same with a fallback for anything that is not a number.
double TextToFloat(const std::string &text, double fallback);
int64_t TextToInt64(const std::string &text, int64_t fallback);
bool IsFloatText(const std::string &text);

// Rounds to the nearest integer, ties to the even integer.
double RoundHalfEven(double x);

// The keys a number edit takes: digits, the point and backspace.
bool DecimalKeyAccepted(char c);
