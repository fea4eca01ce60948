/*
 * Maps an answer's first character to a popularity column, trying even then odd labels at each
 * position, so the lowest matching position wins.
 */
#include "uAnswerColumns.h"

std::string SixLabels(const std::string &labels) { return labels.size() == 6 ? labels : "ABCDEF"; }

int AnswerColumn(const std::string &answer, const std::string &odd, const std::string &even) {
  if (answer.empty()) return kNoColumn;
  const char c = answer[0];
  if (c == '?') return kColumnAmbiguous;
  if (c == '-') return kColumnBlank;
  for (int p = 0; p < 6; ++p)
    if (c == even[p] || c == odd[p]) return p;
  return kNoColumn;
}
