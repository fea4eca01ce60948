/*
 * Builds turned copies of a page. For each dark source pixel it sets the pixel it maps to in a new
 * page of the turned size, leaving the others as constructed.
 */
#include "uPageTurns.h"

#include <bit>

namespace {
// Calls f(x) for every dark pixel of row y.
template <class F> void ForEachDark(const TBitPage &page, int y, F f) {
  const uint32_t *line = page.Line(y);
  for (int w = 0; w < page.WordsPerLine(); ++w) {
    for (uint32_t bits = line[w]; bits;) {
      int b = std::countl_zero(bits);
      f(w * 32 + b);
      bits &= ~(0x80000000u >> b);
    }
  }
}
} // namespace

TBitPage TurnQuarterClockwise(const TBitPage &page) {
  // Width and height swap, and so do the two resolutions.
  TBitPage out(page.Height(), page.Width(), page.YResolution(), page.XResolution());
  for (int y = 0; y < page.Height(); ++y) {
    // Example: on a page 100 rows tall, source row 0 becomes column 99, and source column x
    // becomes row x.
    const int column = page.Height() - 1 - y;
    ForEachDark(page, y, [&](int x) { out.SetBlack(column, x, true); });
  }
  return out;
}

TBitPage TurnHalf(const TBitPage &page) {
  TBitPage out(page.Width(), page.Height(), page.XResolution(), page.YResolution());
  for (int y = 0; y < page.Height(); ++y) {
    const int row = page.Height() - 1 - y;
    ForEachDark(page, y, [&](int x) { out.SetBlack(page.Width() - 1 - x, row, true); });
  }
  return out;
}
