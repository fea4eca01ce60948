#pragma once
// Following the row marks down both sides of the sheet and sampling the
// positions between them, one output line per row.
#include "TBitPage.h"
#include "uClimb.h"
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

// The line of one row whose marks are both present: the letters "A".."O" of
// the filled positions, in order. A row whose right mark is not right of the
// left one cannot be sampled and reads "x", like a row with a missing mark.
std::string SampleRow(const TBitPage &page, int resolution, const TRowMarks &marks, int positions, double amThreshold);

// Whether a row mark window with its corner at `at` is dark enough.
bool RowMarkPresent(const TBitPage &page, int resolution, TInchPoint at, double threshold);

// Every row's line, following the row marks from just below the reference
// marks; a row whose mark is missing on either side reads "x".
std::vector<std::string> ReadRows(const TBitPage &page, int resolution, const TReferenceMarks &marks,
                                  const TRowLayout &layout, const TRecogThresholds &t);

// The corners where the first row's marks are looked for.
TRowMarks FirstRowCorners(int resolution, const TReferenceMarks &marks);
