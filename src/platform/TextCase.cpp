/*
 * Upper-cases and compares text byte by byte through std::toupper, and trims chosen characters
 * from both ends.
 */
#include "TextCase.h"

#include <cctype>

std::string UpperCase(std::string text) {
  // The cast to unsigned char keeps bytes above 0x7F from reaching toupper as negative values.
  for (char &c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool SameText(const std::string &a, const std::string &b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string Trim(const std::string &text, const char *blanks) {
  const size_t b = text.find_first_not_of(blanks);
  // An empty text, or one made only of blanks, trims to "".
  if (b == std::string::npos) return "";
  // Length runs from the first to the last kept character: "  ab " gives b=2, last=3, so substr(2,
  // 2) is "ab".
  return text.substr(b, text.find_last_not_of(blanks) - b + 1);
}
