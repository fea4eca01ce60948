#pragma once
// The reference-mark search: a probe window 3/16 × 1/8 inch slides row by row,
// left to right, and the first place dark enough is the hit. Window counts
// come from running column sums (exactly the exhaustive counts, without
// recounting each window), and only the searched band of the page is read.
#include "TBitPage.h"

#include <optional>

struct TPixelPoint {
  int X = 0, Y = 0;
  bool operator==(const TPixelPoint &) const = default;
};

// Probe windows x..x + w × y..y + h for y0 <= y < yLimit and x0 <= x < xLimit,
// in row order; the first whose dark percentage is at least `threshold`.
std::optional<TPixelPoint> SearchProbe(const TBitPage &page, int x0, int y0, int xLimit, int yLimit, int w, int h,
                                       double threshold);

// The search at a resolution: probe 3/16 × 1/8 inch, one and a half inches
// of rows from y0, columns from x0 up to the side's limit.
std::optional<TPixelPoint> SearchReferenceMark(const TBitPage &page, int resolution, int x0, int y0, int columnLimit,
                                               double threshold);

// Column limits of the two sides for a page `pageWidth` pixels wide.
int LeftColumnLimit(int pageWidth, int resolution);
int RightColumnLimit(int pageWidth, int resolution);
