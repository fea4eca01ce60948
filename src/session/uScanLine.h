#pragma once
// From the recogniser's row lines to one scan line, and back to an ID and a
// run of answer codes.
#include <array>
#include <string>
#include <vector>

inline constexpr int kSheetRows = 59;

// "B" for no filled bubble, "X" for two or more, else "1".."6".
std::string RowMarkCode(const std::array<bool, 6> &filled);

// 59 row lines (missing rows read as blank) → "S" + 118 codes reversed + "E".
// In the first 2d rows the left question is the ID grid: its bubble 1 is
// not looked at.
std::string ConvertRowsToLine(const std::vector<std::string> &rows, int idDigits);

// The digit text of the ID, or a text starting "BAD".
std::string DecodeStudentId(const std::string &idPart);

// Raw-bitmask codes: every character but "S" and "~" is a bit set of bubbles.
std::string DecodeBitmaskText(const std::string &text, bool six);

// A scan line split into its ID part and the answer codes of positions
// 1..answersPerLine (an empty code past the front of the line).
struct TDecodedLine {
  std::string IdPart;
  std::vector<std::string> Codes;
};
TDecodedLine DecodeScanLine(const std::string &line, int idDigits, int answersPerLine, bool rawBitmask);

// The answer value of a mark code for question q.
std::string TranslateMarkCode(const std::string &code, int q, const std::string &oddLabels,
                              const std::string &evenLabels);
