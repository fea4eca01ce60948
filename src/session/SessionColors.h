#pragma once
// Colours of the grids and the error list, as 0xRRGGBB; kColorWindow stands
// for the platform's standard window background.
#include <cstdint>
#include <string>

using TColor = int64_t;
inline constexpr TColor RGB(int r, int g, int b) { return (r << 16) | (g << 8) | b; }
inline constexpr TColor kColorWrong = RGB(255, 68, 68);
inline constexpr TColor kColorBlank = RGB(51, 153, 255);
inline constexpr TColor kColorMultiple = RGB(255, 255, 0);
inline constexpr TColor kColorWindow = -1;

// The colour of a student's answer value against the master's value.
TColor StudentCellColor(const std::string &value, const std::string &masterValue);
// The colour of a master answer cell.
TColor MasterCellColor(const std::string &value);
