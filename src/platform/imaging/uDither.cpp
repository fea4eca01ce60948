/*
 * Turns grey rows into a one-bit page by error diffusion: AddRow rounds each pixel and spreads its
 * error into the two pending rows, which swap after each row, and DitherFloydSteinberg feeds a
 * whole page through it.
 */
#include "uDither.h"

#include <algorithm>
#include <utility>

TRowDitherer::TRowDitherer(int width, int height) : FPage(width, height), FHere(width + 2), FBelow(width + 2) {}

void TRowDitherer::AddRow(const uint8_t *row) {
  if (FNextRow >= FPage.Height()) return;
  const int width = FPage.Width();
  uint32_t *line = FPage.Line(FNextRow++);
  double *here = FHere.data(), *below = FBelow.data();
  uint32_t word = 0;
  for (int x = 0; x < width; ++x) {
    // here[x + 1] holds pixel x's pending error; indexes 0 and width + 1 are the guard cells.
    const double value = row[x] + here[x + 1];
    const bool white = value >= 128.0;
    const double error = value - (white ? 255.0 : 0.0);
    word = word << 1 | (white ? 0u : 1u);
    if ((x & 31) == 31) line[x >> 5] = word, word = 0;
    here[x + 2] += error * 7 / 16;
    below[x] += error * 3 / 16;
    below[x + 1] += error * 5 / 16;
    below[x + 2] += error * 1 / 16;
  }
  // A partial last word is moved up to the top bits: width 40 leaves 8 bits, shifted left by 24.
  if (width & 31) line[width >> 5] = word << (32 - (width & 31));
  std::swap(FHere, FBelow);
  std::fill(FBelow.begin(), FBelow.end(), 0.0);
}

TBitPage DitherFloydSteinberg(const std::vector<uint8_t> &grey, int width, int height) {
  TRowDitherer ditherer(width, height);
  for (int y = 0; y < height; ++y) ditherer.AddRow(grey.data() + static_cast<size_t>(y) * width);
  return ditherer.TakePage();
}
