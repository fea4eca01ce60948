#pragma once
// One-bit conversion of a grey page by classic Floyd–Steinberg error
// diffusion: rows left to right, top to bottom, each pixel's error passed on
// 7/16 right, 3/16 below left, 5/16 below and 1/16 below right.
#include "TBitPage.h"

#include <cstdint>
#include <vector>

// Takes the grey rows one at a time, so no grey copy of the whole page is
// kept beside the one-bit page it builds.
class TRowDitherer {
public:
  TRowDitherer(int width, int height);
  // The next row: width values, 0 black to 255 white.
  void AddRow(const uint8_t *grey);
  // The page; rows not given stay white.
  TBitPage TakePage() { return std::move(FPage); }

private:
  TBitPage FPage;
  int FNextRow = 0;
  // Two rows of pending error, with a guard cell at each end so that the
  // page's edges need no special case (error pushed past an edge is lost).
  std::vector<double> FHere, FBelow;
};

// `grey` holds width × height values row by row, 0 black to 255 white.
TBitPage DitherFloydSteinberg(const std::vector<uint8_t> &grey, int width, int height);
