#pragma once
// Pages of a multi-page file are normalised before each is saved as its own
// file: a portrait letter-size page scanned wider than 1800 pixels is brought
// to 1700 × 2200 (200 dots per inch) by sampling, without interpolation, so
// that the recogniser sees the resolution it was made for. Other pages are
// kept as they are. (Pages are already one bit deep when loaded.)
#include "TBitPage.h"

inline constexpr int kNormalWidth = 1700, kNormalHeight = 2200;

// More than 1800 pixels wide, and width ÷ height × 10 truncated is 7.
bool IsWideLetterPage(const TBitPage &page);

TBitPage NormalisePage(const TBitPage &page);

// Nearest-pixel resize: each target pixel takes the source pixel its centre
// falls on.
TBitPage ScalePageBySampling(const TBitPage &page, int width, int height);
