#include "uMarkSearch.h"

#include "uDarkWindow.h"
#include "uInches.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {
// Dark pixels per column of a band of rows, for columns first .. first + size - 1.
class TColumnSums {
public:
  TColumnSums(const TBitPage &page, int first, int size) : FPage(page), FFirst(first), FSums(size, 0) {}

  // Adds (sign +1) or removes (sign -1) one page row; rows off the page are light.
  void AddRow(int y, int sign) {
    if (y < 0 || y >= FPage.Height()) return;
    const int c0 = std::max(FFirst, 0), c1 = std::min(FFirst + int(FSums.size()), FPage.Width());
    if (c0 >= c1) return;
    const uint32_t *line = FPage.Line(y);
    for (int w = c0 >> 5; w <= (c1 - 1) >> 5; ++w) {
      uint32_t bits = line[w] & SpanMask(c0 - w * 32, c1 - w * 32);
      while (bits) {
        int b = std::countl_zero(bits);
        FSums[w * 32 + b - FFirst] += sign;
        bits &= ~(0x80000000u >> b);
      }
    }
  }
  int operator[](int column) const { return FSums[column - FFirst]; }

private:
  // Bits of a word for columns a..b-1 relative to the word, clipped to it.
  static uint32_t SpanMask(int a, int b) {
    a = std::max(a, 0), b = std::min(b, 32);
    uint32_t hi = a == 0 ? ~0u : (~0u >> a);
    uint32_t lo = b == 32 ? ~0u : ~(~0u >> b);
    return hi & lo;
  }
  const TBitPage &FPage;
  int FFirst;
  std::vector<int> FSums;
};
} // namespace

std::optional<TPixelPoint> SearchProbe(const TBitPage &page, int x0, int y0, int xLimit, int yLimit, int w, int h,
                                       double threshold) {
  const int64_t need = LeastPassingCount(int64_t(w + 1) * (h + 1), threshold);
  if (need > 0) {
    // Windows wholly off the page hold no dark pixel and cannot pass, so the
    // search never needs to go past the page's last row or column.
    xLimit = std::min(xLimit, page.Width());
    yLimit = std::min(yLimit, page.Height());
  }
  if (x0 >= xLimit || y0 >= yLimit) return std::nullopt;
  TColumnSums sums(page, x0, xLimit - x0 + w);
  for (int y = y0; y <= y0 + h; ++y) sums.AddRow(y, +1);
  for (int y = y0; y < yLimit; ++y) {
    int64_t s = 0;
    for (int x = x0; x <= x0 + w; ++x) s += sums[x];
    for (int x = x0;; ++x) {
      if (s >= need) return TPixelPoint{x, y};
      if (x + 1 >= xLimit) break;
      s += sums[x + w + 1] - sums[x];
    }
    sums.AddRow(y, -1);
    sums.AddRow(y + h + 1, +1);
  }
  return std::nullopt;
}

std::optional<TPixelPoint> SearchReferenceMark(const TBitPage &page, int resolution, int x0, int y0, int columnLimit,
                                               double threshold) {
  return SearchProbe(page, x0, y0, columnLimit, y0 + PixelOf(resolution, 1.5), PixelOf(resolution, 0.1875),
                     PixelOf(resolution, 0.125), threshold);
}

int LeftColumnLimit(int pageWidth, int resolution) {
  return std::max(static_cast<int>(0.25 * pageWidth), PixelOf(resolution, 1.5)) - PixelOf(resolution, 0.1875);
}

int RightColumnLimit(int pageWidth, int resolution) {
  return pageWidth - PixelOf(resolution, 0.15) - PixelOf(resolution, 0.1875);
}
