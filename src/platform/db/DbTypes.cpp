/*
 * Reads column types as SQLite declares them and converts dates to and from ISO text.
 * DeclaredFieldType tests substrings of the upper-cased type in a fixed order, so the first rule
 * that matches wins. DeclaredWidth reads the number after the first opening parenthesis.
 */
#include "DbTypes.h"

#include "TextCase.h"

#include <cctype>
#include <cstdio>

namespace {
bool Has(const std::string &text, const char *part) { return text.find(part) != std::string::npos; }
} // namespace

TDbFieldType DeclaredFieldType(const std::string &declType) {
  std::string t = UpperCase(declType);
  if (t.empty()) return TDbFieldType::Unknown;
  // Integer first: SQLite gives any type naming INT integer affinity.
  if (Has(t, "INT")) return TDbFieldType::Integer;
  if (Has(t, "DOUBLE") || Has(t, "REAL") || Has(t, "FLOA")) return TDbFieldType::Double;
  if (Has(t, "LOGICAL") || Has(t, "BOOL")) return TDbFieldType::Boolean;
  // DATETIME and TIMESTAMP also land here.
  if (Has(t, "DATE") || Has(t, "TIME")) return TDbFieldType::Date;
  if (Has(t, "CHAR")) return TDbFieldType::Text;
  if (Has(t, "MEMO") || Has(t, "TEXT") || Has(t, "CLOB")) return TDbFieldType::Memo;
  if (Has(t, "BLOB") || Has(t, "BINARY")) return TDbFieldType::Blob;
  if (Has(t, "NUMERIC") || Has(t, "DECIMAL") || Has(t, "MONEY") || Has(t, "CURRENCY")) return TDbFieldType::Numeric;
  return TDbFieldType::Unknown;
}

int DeclaredWidth(const std::string &declType) {
  size_t open = declType.find('(');
  if (open == std::string::npos) return -1;
  int width = 0;
  size_t i = open + 1;
  while (i < declType.size() && declType[i] == ' ') ++i;
  size_t digits = i;
  for (; i < declType.size() && std::isdigit(static_cast<unsigned char>(declType[i])); ++i) {
    // Guards the multiplication below against int overflow: a width past about a billion yields
    // -1.
    if (width > 100000000) return -1;
    width = width * 10 + (declType[i] - '0');
  }
  // -1 when no digit follows the parenthesis and its spaces, as in "char( )"; "char( 30)" gives
  // 30.
  return i == digits ? -1 : width;
}

std::string DateToIso(const TDbDate &d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
  return buf;
}

bool IsoToDate(const std::string &text, TDbDate &out) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  // Needs at least ten characters and all three numbers; anything after the day, such as a time,
  // is accepted.
  if (text.size() < 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) < 3) return false;
  if (m < 1 || m > 12 || d < 1 || d > 31) return false;
  out = {y, m, d};
  return true;
}
