#include "TBitPage.h"

#include <algorithm>

TBitPage::TBitPage(int width, int height, double xdpi, double ydpi)
    : FWidth(width), FHeight(height), FWpl((width + 31) / 32), FXdpi(xdpi), FYdpi(ydpi),
      FBits(static_cast<size_t>(FWpl) * height, 0u) {}

void TBitPage::Reshape(int width, int height, double xdpi, double ydpi) {
  FWidth = width, FHeight = height, FWpl = (width + 31) / 32;
  FXdpi = xdpi, FYdpi = ydpi;
  FSourceDepth = 1;
  FBits.resize(static_cast<size_t>(FWpl) * height);
}

void TBitPage::SetBlack(int x, int y, bool black) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
  uint32_t mask = 1u << (31 - (x & 31));
  uint32_t &w = Line(y)[x >> 5];
  w = black ? (w | mask) : (w & ~mask);
}

namespace {
// Bits [a, b) of a word counted from the most significant bit.
uint32_t SpanMask(int a, int b) {
  uint32_t hi = a == 0 ? ~0u : (~0u >> a);
  uint32_t lo = b == 32 ? ~0u : ~(~0u >> b);
  return hi & lo;
}
} // namespace

void TBitPage::FillRect(int x0, int y0, int x1, int y1, bool black) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, FWidth), y1 = std::min(y1, FHeight);
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    uint32_t *line = Line(y);
    for (int w = x0 >> 5; w <= (x1 - 1) >> 5; ++w) {
      int a = std::max(x0 - w * 32, 0), b = std::min(x1 - w * 32, 32);
      uint32_t m = SpanMask(a, b);
      line[w] = black ? (line[w] | m) : (line[w] & ~m);
    }
  }
}

namespace {
// The dark bits of a window whose rows start `wpl` words apart: the first and
// last word of each row masked, the words between counted whole. Built twice,
// with and without the processor's population count, and picked when the
// program starts, so that it runs on any x86-64 and fast on the usual ones.
__attribute__((target_clones("popcnt", "default"))) int64_t CountBits(const uint32_t *first, size_t wpl, int rows,
                                                                       int words, uint32_t head, uint32_t tail) {
  int64_t n = 0;
  for (int y = 0; y < rows; ++y, first += wpl) {
    if (words == 1) {
      n += __builtin_popcount(first[0] & head & tail);
      continue;
    }
    n += __builtin_popcount(first[0] & head) + __builtin_popcount(first[words - 1] & tail);
    for (int w = 1; w < words - 1; ++w) n += __builtin_popcount(first[w]);
  }
  return n;
}
} // namespace

int64_t TBitPage::CountBlack(int x0, int y0, int x1, int y1) const {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, FWidth), y1 = std::min(y1, FHeight);
  if (x0 >= x1 || y0 >= y1) return 0;
  const int w0 = x0 >> 5, w1 = (x1 - 1) >> 5;
  return CountBits(Line(y0) + w0, static_cast<size_t>(FWpl), y1 - y0, w1 - w0 + 1, SpanMask(x0 - w0 * 32, 32),
                   SpanMask(0, x1 - w1 * 32));
}
