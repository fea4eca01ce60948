#include "uDither.h"

#include <algorithm>
#include <utility>

TRowDitherer::TRowDitherer(int width, int height) : FPage(width, height), FHere(width + 2), FBelow(width + 2) {}

void TRowDitherer::AddRow(const uint8_t *row) {
  if (FNextRow >= FPage.Height()) return;
  const int y = FNextRow++, width = FPage.Width();
  for (int x = 0; x < width; ++x) {
    const double value = row[x] + FHere[x + 1];
    const bool white = value >= 128.0;
    const double error = value - (white ? 255.0 : 0.0);
    if (!white) FPage.SetBlack(x, y, true);
    FHere[x + 2] += error * 7 / 16;
    FBelow[x] += error * 3 / 16;
    FBelow[x + 1] += error * 5 / 16;
    FBelow[x + 2] += error * 1 / 16;
  }
  std::swap(FHere, FBelow);
  std::fill(FBelow.begin(), FBelow.end(), 0.0);
}

TBitPage DitherFloydSteinberg(const std::vector<uint8_t> &grey, int width, int height) {
  TRowDitherer ditherer(width, height);
  for (int y = 0; y < height; ++y) ditherer.AddRow(grey.data() + static_cast<size_t>(y) * width);
  return ditherer.TakePage();
}
