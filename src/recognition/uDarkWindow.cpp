#include "uDarkWindow.h"

int64_t DarkCount(const TBitPage &page, const TWindow &w) {
  if (w.X2 < w.X1 || w.Y2 < w.Y1) return 0;
  return page.CountBlack(w.X1, w.Y1, w.X2 + 1, w.Y2 + 1);
}

int64_t LeastPassingCount(int64_t area, double threshold) {
  // The percentage grows with the count (rounded division and product are
  // monotone), so a binary search finds the first passing count.
  int64_t lo = 0, hi = area + 1;
  while (lo < hi) {
    int64_t mid = lo + (hi - lo) / 2;
    if (PassesThreshold(mid, area, threshold))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}
