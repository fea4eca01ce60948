/*
 * Converts answer labels between their stored six-character text and six single-character edits.
 */
#include "uAnswerLabels.h"

#include "Padding.h"

#include <cctype>

std::string NormaliseLabels(const std::string &text) {
  if (text.size() == 6) return text;
  if (text.empty()) return kDefaultLabels;
  // "ABCD" becomes "ABCD--" and "ABCDEFGH" becomes "ABCDEF"; no case change is made here.
  return PadRight(text, 6, '-');
}

std::string RebuildLabels(const std::array<std::string, 6> &edits) {
  std::string labels;
  for (const auto &e : edits) {
    size_t b = e.find_first_not_of(' ');
    // Only the first non-space character counts and is upper-cased: an edit of " b x" gives 'B'.
    labels += b == std::string::npos ? '-' : static_cast<char>(std::toupper(static_cast<unsigned char>(e[b])));
  }
  return labels;
}

std::array<std::string, 6> LabelEdits(const std::string &labels) {
  std::array<std::string, 6> edits;
  for (size_t i = 0; i < 6; ++i)
    edits[i] = i < labels.size()
                   ? std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(labels[i]))))
                   : std::string();
  return edits;
}
