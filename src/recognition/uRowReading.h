#pragma once
// Following the row marks down both sides of the sheet and sampling the
// positions between them, one output line per row.
#include "TBitPage.h"
#include "uClimb.h"
#include "uDarkWindow.h"
#include "uReferenceMarks.h"

#include <string>
#include <vector>

struct TRowLayout {
  int Rows = 59;
  int Positions = 15; // 1..15
};

// The corners of a row's two row marks, in inches.
struct TRowMarks {
  TInchPoint Left, Right;
};

// What reading one row measured, from the same pixels and windows that
// decided its line: where its row marks were found and the dark percentage
// of every position's sampling window. Those who doubt a reading, or draw on
// the page where its bubbles really are, start from here.
struct TRowSample {
  bool Present = false;    // both row marks found; a row reading "x" is not sampled
  TRowMarks Marks;         // the corners of the row's marks as climbed, inches
  std::vector<float> Dark; // per position, percent; empty when the row was not sampled
};

// The sampling window of position `k` (0-based) of a row whose marks are at
// `marks`; empty (X2 < X1) when the row cannot be sampled.
TWindow PositionWindow(int resolution, const TRowMarks &marks, int positions, int k);

// The line of one row whose marks are both present: the letters "A".."O" of
// the filled positions, in order. A row whose right mark is not right of the
// left one cannot be sampled and reads "x", like a row with a missing mark.
// With `dark`, also the dark percentage of each window, in order.
std::string SampleRow(const TBitPage &page, int resolution, const TRowMarks &marks, int positions, double amThreshold,
                      std::vector<float> *dark = nullptr);

// Whether a row mark window with its corner at `at` is dark enough.
bool RowMarkPresent(const TBitPage &page, int resolution, TInchPoint at, double threshold);

// Every row's line, following the row marks from just below the reference
// marks; a row whose mark is missing on either side reads "x".
// With `samples`, also what each row measured, one per row.
std::vector<std::string> ReadRows(const TBitPage &page, int resolution, const TReferenceMarks &marks,
                                  const TRowLayout &layout, const TRecogThresholds &t,
                                  std::vector<TRowSample> *samples = nullptr);

// The corners where the first row's marks are looked for.
TRowMarks FirstRowCorners(int resolution, const TReferenceMarks &marks);
