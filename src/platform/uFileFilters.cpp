/*
 * Makes dialog filter patterns match letters in either case: AnyCaseFilter splits the text at
 * ";;", AnyCaseEntry rewrites each entry's pattern list, and AnyCaseGlob rewrites one pattern
 * letter by letter.
 */
#include "uFileFilters.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace {
// Each letter becomes a bracket with lower case first, so "*.Tif" gives "*.[tT][iI][fF]"; other
// characters are copied unchanged.
std::string AnyCaseGlob(const std::string &pattern) {
  std::string glob;
  for (char c : pattern) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u))
      glob += std::string("[") + char(std::tolower(u)) + char(std::toupper(u)) + "]";
    else
      glob += c;
  }
  return glob;
}

// "Name (*.A *.b)": the name and its patterns made case-free.
std::string AnyCaseEntry(const std::string &entry) {
  // The last parentheses are used, so a name with its own "(" keeps it; an entry without an
  // ordered pair stays as it is.
  const size_t open = entry.rfind('('), close = entry.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return entry;
  std::istringstream patterns(entry.substr(open + 1, close - open - 1));
  std::vector<std::string> globs;
  for (std::string p; patterns >> p;) {
    const std::string g = AnyCaseGlob(p);
    bool seen = false;
    for (const std::string &h : globs) seen = seen || h == g;
    // Patterns that differ only in case give the same glob, so "*.TIF *.tif" keeps one of them.
    if (!seen) globs.push_back(g);
  }
  std::string out = entry.substr(0, open + 1);
  for (size_t i = 0; i < globs.size(); ++i) out += (i ? " " : "") + globs[i];
  return out + entry.substr(close);
}
} // namespace

std::string AnyCaseFilter(const std::string &filter) {
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t end = filter.find(";;", start);
    out += AnyCaseEntry(filter.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    out += ";;";
    start = end + 2;
  }
}
