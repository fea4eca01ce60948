#pragma once
// Refinement by climbing: a window slides one pixel at a time towards more
// dark pixels until no move gains. Used to settle on the reference marks and
// to follow the row marks down the page.
#include "TBitPage.h"

// A point in inches on the page.
struct TInchPoint {
  double X = 0, Y = 0;
};

// Reference marks: window 1/4 × 1/4 inch, moves left, right, down, up;
// returns the window's left side and its bottom.
TInchPoint ReferenceClimb(const TBitPage &page, int resolution, TInchPoint start);

// Row marks: window 0.19 × 0.08 inch, moves left, right, up, down; returns
// the window's left side and its top.
TInchPoint RowClimb(const TBitPage &page, int resolution, TInchPoint start);
