/*
 * Converts the value text of an exchange file into a field value by the column's type. Blank text
 * gives an empty TFieldValue for every type except text, which keeps the text as written and
 * untrimmed. Numbers and booleans go through the text readers. Dates go through ExchangeDate,
 * which accepts three layouts, checks the calendar and returns the store's ISO form.
 * ExchangeValueRule covers the same type cases, so a failed ExchangeValue can be reported with its
 * reason.
 */
#include "uExchangeValues.h"

#include "TextCase.h"
#include "TextNumbers.h"

namespace {
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Accepts only real calendar dates in years 1 to 9999. February gets a 29th day only in a leap
// year, so 2024-02-29 passes while 2023-02-29 and 1900-02-29 fail (1900 divides by 100 but not by
// 400).
bool ValidDate(int y, int m, int d) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  return d <= days[m - 1] + (m == 2 && IsLeap(y) ? 1 : 0);
}

// Splits "a<sep>b<sep>c" into three whole numbers of the given most digits.
bool ThreeParts(const std::string &t, char sep, int (&part)[3], const int (&maxDigits)[3]) {
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    // The first two parts end at a separator and the last at the end of the text, so any extra
    // separator lands in the last part and fails its digit check: "1-2-3-4" gives "3-4" as the
    // third part.
    size_t end = i < 2 ? t.find(sep, at) : t.size();
    if (end == std::string::npos) return false;
    std::string digits = t.substr(at, end - at);
    if (digits.empty() || static_cast<int>(digits.size()) > maxDigits[i]) return false;
    for (char c : digits)
      if (c < '0' || c > '9') return false;
    part[i] = std::stoi(digits);
    at = end + 1;
  }
  return true;
}
} // namespace

std::optional<std::string> ExchangeDate(const std::string &text) {
  const std::string t = Trim(text);
  int p[3] = {0, 0, 0}, y = 0, m = 0, d = 0;
  // The ISO layout also needs exactly 10 characters, so "2026-1-6" is refused even though each of
  // its parts fits.
  if (ThreeParts(t, '-', p, {4, 2, 2}) && t.size() == 10) {
    y = p[0], m = p[1], d = p[2];
  } else if (ThreeParts(t, '/', p, {2, 2, 4})) {
    y = p[2], m = p[0], d = p[1];
    // A first number above 12 cannot be a month, so it is taken as the day: "16/12/2026" gives
    // m=16 and d=12, which the swap turns into December 16. "05/06/2026" stays May 6.
    if (m > 12) std::swap(m, d);
  } else if (ThreeParts(t, '.', p, {2, 2, 4})) {
    y = p[2], m = p[1], d = p[0];
  } else {
    return std::nullopt;
  }
  // A year below 1000 is refused, so a two-digit year such as "12/16/26" (y=26) does not convert
  // even though the parts were read.
  if (y < 1000 || !ValidDate(y, m, d)) return std::nullopt;
  return DateToIso({y, m, d});
}

std::optional<TFieldValue> ExchangeValue(const TDbColumn &column, const std::string &text) {
  const bool empty = Trim(text).empty();
  switch (column.Type) {
  case TDbFieldType::Integer:
    if (empty) return TFieldValue{};
    if (auto v = ReadIntegerText(text)) return TFieldValue{*v};
    return std::nullopt;
  case TDbFieldType::Double:
  case TDbFieldType::Numeric:
    if (empty) return TFieldValue{};
    if (auto v = ReadFloatText(text)) return TFieldValue{*v};
    return std::nullopt;
  case TDbFieldType::Boolean: {
    if (empty) return TFieldValue{};
    const std::string u = UpperCase(Trim(text));
    if (u == "TRUE") return TFieldValue{true};
    if (u == "FALSE") return TFieldValue{false};
    return std::nullopt;
  }
  case TDbFieldType::Date:
    if (empty) return TFieldValue{};
    if (auto v = ExchangeDate(text)) return TFieldValue{*v};
    return std::nullopt;
  default:
    return TFieldValue{text};
  }
}

std::string ExchangeValueRule(const TDbColumn &column) {
  switch (column.Type) {
  case TDbFieldType::Integer:
    return "is not a whole number";
  case TDbFieldType::Double:
  case TDbFieldType::Numeric:
    return "is not a number";
  case TDbFieldType::Boolean:
    return "is neither True nor False";
  case TDbFieldType::Date:
    return "is not a date";
  default:
    return "cannot be stored";
  }
}
