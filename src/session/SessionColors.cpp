#include "SessionColors.h"

TColor StudentCellColor(const std::string &value, const std::string &masterValue) {
  if (value == "?") return kColorMultiple;
  if (value == "-" || value.empty()) return kColorBlank;
  if (value != masterValue) return kColorWrong;
  return kColorWindow;
}

TColor MasterCellColor(const std::string &value) {
  if (value == "?") return kColorMultiple;
  size_t b = value.find_first_not_of(" \t");
  if (b == std::string::npos || value == "-") return kColorBlank;
  return kColorWindow;
}
