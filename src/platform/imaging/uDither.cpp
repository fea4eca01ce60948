#include "uDither.h"

#include <algorithm>
#include <utility>

TBitPage DitherFloydSteinberg(const std::vector<uint8_t> &grey, int width, int height) {
  TBitPage page(width, height);
  // Two rows of pending error, with a guard cell at each end so that the
  // page's edges need no special case (error pushed past an edge is lost).
  std::vector<double> here(width + 2, 0.0), below(width + 2, 0.0);
  for (int y = 0; y < height; ++y) {
    const uint8_t *row = grey.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const double value = row[x] + here[x + 1];
      const bool white = value >= 128.0;
      const double error = value - (white ? 255.0 : 0.0);
      if (!white) page.SetBlack(x, y, true);
      here[x + 2] += error * 7 / 16;
      below[x] += error * 3 / 16;
      below[x + 1] += error * 5 / 16;
      below[x + 2] += error * 1 / 16;
    }
    std::swap(here, below);
    std::fill(below.begin(), below.end(), 0.0);
  }
  return page;
}
