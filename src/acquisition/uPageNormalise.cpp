/*
 * Brings wide letter-size one-bit pages to 1700 × 2200 by nearest-pixel sampling and leaves other
 * pages as they are.
 */
#include "uPageNormalise.h"

#include <vector>

bool IsWideLetterPage(const TBitPage &page) {
  if (page.Width() <= 1800 || page.Height() <= 0) return false;
  // A 2550 × 3300 page gives 7.7, which truncates to 7.
  return static_cast<int>(static_cast<double>(page.Width()) / page.Height() * 10) == 7;
}

TBitPage NormalisePage(const TBitPage &page) {
  if (!IsWideLetterPage(page)) return page;
  TBitPage scaled = ScalePageBySampling(page, kNormalWidth, kNormalHeight);
  scaled.SetResolution(200, 200);
  return scaled;
}

TBitPage ScalePageBySampling(const TBitPage &page, int width, int height) {
  // Resolution scales with the size: 300 dpi taken from 2550 to 1700 pixels wide gives 200.
  TBitPage out(width, height, page.XResolution() * width / page.Width(), page.YResolution() * height / page.Height());
  std::vector<int> sourceX(width);
  // The target pixel's centre, (2x + 1) / 2, is mapped to the source, with 64-bit products so they
  // cannot overflow.
  for (int x = 0; x < width; ++x) sourceX[x] = static_cast<int>((2LL * x + 1) * page.Width() / (2LL * width));
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>((2LL * y + 1) * page.Height() / (2LL * height));
    const uint32_t *src = page.Line(sy);
    uint32_t *dst = out.Line(y);
    for (int x = 0; x < width; ++x) {
      const int sx = sourceX[x];
      if (src[sx >> 5] >> (31 - (sx & 31)) & 1u) dst[x >> 5] |= 1u << (31 - (x & 31));
    }
  }
  return out;
}
