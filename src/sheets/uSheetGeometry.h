#pragma once
// The printed answer sheet, in inches from the paper's top-left corner on
// 8.5-inch-wide paper. The recogniser reads the sheet by these distances, so
// they must not drift.
namespace SheetGeometry {
constexpr int Rows = 59;               // printed rows per page, both columns
constexpr double RowPitch = 1.0 / 6.0; // rows are a sixth of an inch apart
constexpr double FirstRowTop = 0.7;
constexpr double NominalPaperWidth = 8.5; // the layout is centred for other widths

// Solid reference squares near the top corners.
constexpr double RefSquareSize = 0.25;
constexpr double RefSquareTop = 0.25;
constexpr double LeftRefSquareX = 0.25;
constexpr double RightRefSquareX = 8.0;

// Row marks beside every row, on both sides.
constexpr double LeftRowMarkX = 0.29875;
constexpr double RightRowMarkX = 8.0;
constexpr double RowMarkWidth = 0.194;
constexpr double RowMarkHeight = 0.083;

// Question columns and bubbles.
constexpr double LeftColumnX = 0.5;
constexpr double RightColumnX = 4.5;
constexpr double BubblePitch = 0.5;
constexpr double FirstAnswerBubbleX = 0.59375; // from the column's left side
constexpr double FirstDigitBubbleX = 1.09375;  // from the identification block's left side
constexpr double BoxOffsetX = 0.08;            // the box stands this far right of its item
constexpr double BoxWidth = 0.194;
constexpr double BoxHeight = 0.083;
constexpr double BoxCorner = 0.06;
constexpr int AnswerChoices = 6; // "A" to "F"

// Top of printed row r (0-based).
constexpr double RowTop(int r) { return FirstRowTop + r * RowPitch; }
} // namespace SheetGeometry
