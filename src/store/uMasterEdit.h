#pragma once
// The master editor without its window: the keys its answer grid takes and
// which cells stand out.
#include <optional>
#include <string>

// A key typed in the answer grid: backspace passes; any other key passes
// upper-cased when it is one of the allowed answer characters (upper-cased),
// "-" or "?"; nothing passes otherwise.
std::optional<char> MasterAnswerKey(char key, const std::string &allowed);

// Cells whose value is "?", "-" or blank after trimming stand out.
bool MasterCellHighlighted(const std::string &value);
struct TRgb {
  int Red, Green, Blue;
};
inline constexpr TRgb kMasterHighlight{255, 68, 68};
