#pragma once
// One-bit conversion of a grey page by classic Floyd–Steinberg error
// diffusion: rows left to right, top to bottom, each pixel's error passed on
// 7/16 right, 3/16 below left, 5/16 below and 1/16 below right.
#include "TBitPage.h"

#include <cstdint>
#include <vector>

// `grey` holds width × height values row by row, 0 black to 255 white.
TBitPage DitherFloydSteinberg(const std::vector<uint8_t> &grey, int width, int height);
