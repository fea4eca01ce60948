#pragma once
// Reading a sheet printed by our own generator, the diagnostic way: the left
// row marks are followed by scanning single pixel lines, and the bubbles of
// the identification grid and of both question columns are tested where the
// generator drew them. One answer character per row: "1".."6" for the filled
// bubble, "B" for none, "X" for two or more.
#include "TBitPage.h"
#include "uClimb.h"
#include "uReferenceMarks.h"

#include <string>

struct TPrintFormLayout {
  int Digits = 4;      // digit groups of the identification number
  int Questions = 110; // questions on the page
};

struct TPrintFormSettings {
  TPrintFormLayout Layout;
  TRecogThresholds Thresholds{50.0, 95.0};
  double PageWidth = 8.5; // nominal paper width, inches
};

// Where the left reference mark was hit, relative to its printed place a
// quarter inch inside the paper's edges.
struct TPrintFormMarks {
  TPaperEdges Edges;
  int OffsetX = 0, OffsetY = 0;
};

// The edges and both reference marks (square probe, no refinement); raises
// the recognition error of whatever is missing.
TPrintFormMarks FindPrintFormMarks(const TBitPage &page, int resolution, const TRecogThresholds &t);

// Moves a row-mark corner onto the row mark below or beside it: first its
// top, then its left side, each only when found within reach.
TInchPoint FollowRowMark(const TBitPage &page, int resolution, TInchPoint at);

// Whether the one-pixel-wide column x..x × top..bottom is at least half
// dark; a window whose bottom lies above its top is not.
bool ColumnIsDark(const TBitPage &page, int x, int top, int bottom);

// Whether the bubble drawn with its item at (x, y) inches is filled.
bool BubbleFilled(const TBitPage &page, int resolution, double x, double y, double amThreshold);

// The page's answer characters in reading order: identification rows, the
// left column's questions, then the right column's.
std::string ReadPrintFormPage(const TBitPage &page, const TPrintFormSettings &settings);
