#include "TextNumbers.h"

#include "TextCase.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
void StripZeros(std::string &digits) {
  if (digits.find('.') == std::string::npos) return;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (!digits.empty() && digits.back() == '.') digits.pop_back();
}
} // namespace

std::string FormatGeneral(double x, int precision) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  if (x == 0) return "0";
  char buf[64];
  // Round to the precision first: the exponent is that of the rounded value.
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, x);
  int exponent = std::atoi(std::string(buf).substr(std::string(buf).find('e') + 1).c_str());
  if (exponent >= precision || std::fabs(x) < 0.00001) {
    std::string text(buf);
    std::string mantissa = text.substr(0, text.find('e'));
    StripZeros(mantissa);
    return mantissa + "E" + std::to_string(exponent);
  }
  int decimals = precision - 1 - exponent;
  if (decimals < 0) decimals = 0;
  std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
  std::string text(buf);
  StripZeros(text);
  if (text == "-0") text = "0";
  return text;
}

std::string FormatFixed(double x, int decimals) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
  return buf;
}

bool IsFloatText(const std::string &text) {
  std::string t = Trim(text);
  if (t.empty()) return false;
  const char *b = t.data();
  if (*b == '+') ++b;
  double v;
  auto [p, ec] = std::from_chars(b, t.data() + t.size(), v);
  return ec == std::errc() && p == t.data() + t.size();
}

double TextToFloat(const std::string &text, double fallback) {
  std::string t = Trim(text);
  if (t.empty()) return fallback;
  const char *b = t.data();
  if (*b == '+') ++b;
  double v;
  auto [p, ec] = std::from_chars(b, t.data() + t.size(), v);
  if (ec != std::errc() || p != t.data() + t.size()) return fallback;
  return v;
}

int64_t TextToInt64(const std::string &text, int64_t fallback) {
  std::string t = Trim(text);
  if (t.empty()) return fallback;
  const char *b = t.data();
  if (*b == '+') ++b;
  int64_t v;
  auto [p, ec] = std::from_chars(b, t.data() + t.size(), v);
  if (ec != std::errc() || p != t.data() + t.size()) return fallback;
  return v;
}

double RoundHalfEven(double x) {
  double r = std::round(x);
  if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
  return r;
}
