#pragma once
// Inside the imaging folder only: Leptonica pix ownership and conversion to
// and from one-bit pages. Both use the same packed layout (set bit = black,
// leftmost pixel in the most significant bit), so conversion copies words.
#include "TBitPage.h"

#include <leptonica/allheaders.h>

#include <memory>

struct TPixDeleter {
  void operator()(PIX *pix) const { pixDestroy(&pix); }
};
using TPixPtr = std::unique_ptr<PIX, TPixDeleter>;

struct TPixaDeleter {
  void operator()(PIXA *pixa) const { pixaDestroy(&pixa); }
};
using TPixaPtr = std::unique_ptr<PIXA, TPixaDeleter>;

// Keeps Leptonica from writing its diagnostics to stderr; our callers turn
// every failure into a message of their own.
void QuietLeptonica();

// Any depth, with or without a colour map, as a one-bit page; other than
// one bit without a colour map goes through grey and Floyd–Steinberg.
TBitPage PageFromPix(PIX *pix);

// A one-bit pix without a colour map holding the page.
TPixPtr PixFromPage(const TBitPage &page);
