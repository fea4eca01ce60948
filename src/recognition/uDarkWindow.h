#pragma once
// Windows on a page and the dark-percentage test every reading step uses.
#include "TBitPage.h"

#include <cstdint>

// An inclusive pixel rectangle x1..x2 × y1..y2.
struct TWindow {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int64_t Area() const { return int64_t(X2 - X1 + 1) * (Y2 - Y1 + 1); }
};

// Dark pixels inside the window; pixels beyond the page count as light.
int64_t DarkCount(const TBitPage &page, const TWindow &w);

// The test "dark percentage at least threshold", computed as the percentage
// itself so that a count exactly at the limit passes whatever the area.
inline bool PassesThreshold(int64_t darkCount, int64_t area, double threshold) {
  return static_cast<double>(darkCount) / static_cast<double>(area) * 100.0 >= threshold;
}

// The smallest dark count of a window of `area` pixels that passes; area + 1
// when none can. Lets a search compare counts instead of percentages while
// deciding exactly as PassesThreshold does.
int64_t LeastPassingCount(int64_t area, double threshold);
