/*
 * Filters answer-grid keys and marks cells that still hold a blank, "?" or "-".
 */
#include "uMasterEdit.h"

#include "TextCase.h"

std::optional<char> MasterAnswerKey(char key, const std::string &allowed) {
  if (key == '\b') return key;
  const char upper = UpperCase(std::string(1, key))[0];
  // Both sides are upper-cased, so "a" passes as "A" when "abc" is allowed.
  if ((UpperCase(allowed) + "-?").find(upper) == std::string::npos) return std::nullopt;
  return upper;
}

bool MasterCellHighlighted(const std::string &value) {
  const std::string trimmed = Trim(value);
  return trimmed.empty() || trimmed == "?" || trimmed == "-";
}
