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

// Corrected answers and IDs are drawn in their own colour; a reading in doubt
// that no teacher has looked at yet is framed in the doubt colour on top of
// its usual colour.
inline constexpr TColor kColorCorrected = RGB(170, 120, 255);
inline constexpr TColor kColorDoubtFrame = RGB(255, 140, 0);

class TestSession;
struct TStudentCellLook {
  TColor Back = kColorWindow; // the cell's colour
  bool Corrected = false;     // a teacher set a value other than the one read
  bool Doubtful = false;      // a doubt not yet reviewed: frame it in kColorDoubtFrame
};
// The look of the student grid's cell of the record at `position` of kbmData
// and question q (kIdQuestion, 0: its IDNo cell).
TStudentCellLook StudentCellLook(const TestSession &s, int position, int question);
