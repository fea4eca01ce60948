/*
 * Writes numbers with std::to_chars and reads them with std::from_chars, neither of which consults
 * a locale. Reading first checks the text's shape with IsPlainNumber, then converts and rejects
 * leftovers or non-finite results. The Text* helpers wrap that reading with a fallback.
 * FormatGeneral rounds through scientific form to learn the exponent, then picks fixed or
 * scientific output and strips zeros.
 */
#include "TextNumbers.h"

#include "TextCase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void StripZeros(std::string &digits) {
  // Only text with a point loses trailing zeros: "100" stays, "1.50" becomes "1.5", "2.0" becomes
  // "2".
  if (digits.find('.') == std::string::npos) return;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (!digits.empty() && digits.back() == '.') digits.pop_back();
}

// std::to_chars never follows the locale, unlike printf.
std::string Chars(double x, std::chars_format format, int precision) {
  // If the buffer is too small, the function returns an empty string rather than a partial number.
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, format, precision);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// A sign-less number is never "-0": "-0", "-0.00", "-0E0" lose the sign.
void DropNegativeZero(std::string &text) {
  if (text.empty() || text[0] != '-') return;
  // The scan stops at the exponent, so "-0E5" loses its sign while "-0.001" keeps it.
  for (size_t i = 1; i < text.size() && text[i] != 'E' && text[i] != 'e'; ++i)
    if (IsDigit(text[i]) && text[i] != '0') return;
  text.erase(0, 1);
}

// Checks the shape of a plain decimal number; from_chars alone would also take
// "nan", "inf" and "infinity".
bool IsPlainNumber(const std::string &t, bool allowFraction) {
  size_t i = 0, n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  // Integer and fraction digits count together, so ".5" and "5." pass but "." alone fails.
  for (; i < n && IsDigit(t[i]); ++i) ++digits;
  if (allowFraction && i < n && t[i] == '.')
    for (++i; i < n && IsDigit(t[i]); ++i) ++digits;
  if (digits == 0) return false;
  if (allowFraction && i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponent = 0;
    for (; i < n && IsDigit(t[i]); ++i) ++exponent;
    // An exponent mark needs digits: "1E" and "1E+" fail.
    if (exponent == 0) return false;
  }
  // Any leftover text fails, e.g. "1.5x", or "0x1F" after its leading "0".
  return i == n;
}

// from_chars takes no leading "+".
const char *SkipPlus(const std::string &t) { return t.data() + (!t.empty() && t[0] == '+' ? 1 : 0); }
} // namespace

std::string FormatGeneral(double x, int precision) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  // Both 0.0 and -0.0 print "0".
  if (x == 0) return "0";
  // Round to the precision first: the exponent is that of the rounded value.
  std::string scientific = Chars(x, std::chars_format::scientific, precision - 1);
  const size_t e = scientific.find('e');
  // atoi reads the signed exponent after 'e', such as "+05" or "-06".
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  // Example: 0.000001 at precision 15 gives mantissa "1.00000000000000", which strips to "1", so
  // the result is "1E-6".
  if (exponent >= precision || std::fabs(x) < 0.00001) {
    std::string mantissa = scientific.substr(0, e);
    StripZeros(mantissa);
    return mantissa + "E" + std::to_string(exponent);
  }
  // Decimals are the significant digits left after the integer ones. 123.456 at precision 5 has
  // exponent 2, so 2 decimals give "123.46". 0.0123 has exponent -2, so 6 decimals give
  // "0.012300", which strips to "0.0123".
  const int decimals = std::max(0, precision - 1 - exponent);
  std::string text = Chars(x, std::chars_format::fixed, decimals);
  StripZeros(text);
  DropNegativeZero(text);
  return text;
}

std::string FormatFixed(double x, int decimals) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  std::string text = Chars(x, std::chars_format::fixed, decimals);
  // Example: -0.001 with 2 decimals becomes "-0.00", then "0.00".
  DropNegativeZero(text);
  return text;
}

std::optional<double> ReadFloatText(const std::string &text) {
  const std::string t = Trim(text);
  if (!IsPlainNumber(t, true)) return std::nullopt;
  double v = 0;
  // The shape check has already excluded "nan" and "inf". SkipPlus is needed because from_chars
  // rejects a leading '+'.
  auto [p, ec] = std::from_chars(SkipPlus(t), t.data() + t.size(), v);
  // Out-of-range text such as "1E400" makes from_chars report an error, so the result is nullopt.
  if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int64_t> ReadIntegerText(const std::string &text) {
  const std::string t = Trim(text);
  if (!IsPlainNumber(t, false)) return std::nullopt;
  int64_t v = 0;
  auto [p, ec] = std::from_chars(SkipPlus(t), t.data() + t.size(), v);
  // "9223372036854775808" is out of int64_t range and gives nullopt.
  if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return v;
}

double TextToFloat(const std::string &text, double fallback) { return ReadFloatText(text).value_or(fallback); }

int64_t TextToInt64(const std::string &text, int64_t fallback) { return ReadIntegerText(text).value_or(fallback); }

bool IsFloatText(const std::string &text) { return ReadFloatText(text).has_value(); }

double RoundHalfEven(double x) {
  double r = std::round(x);
  // Exact halves go to the even neighbour: 2.5 gives 2*round(1.25) = 2, 3.5 gives 4, and -2.5
  // gives -2.
  if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
  return r;
}

// There is no minus or exponent key, so negative or scientific values cannot be typed.
bool DecimalKeyAccepted(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '\b'; }
