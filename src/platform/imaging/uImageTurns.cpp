/*
 * Turns a page a quarter clockwise or half round by converting it to a pix, rotating that and
 * converting back; a null result raises EImageError.
 */
#include "uImageTurns.h"

#include "EImageError.h"
#include "LeptonicaPix.h"

namespace {
TBitPage Turned(PIX *turned) {
  TPixPtr pix(turned);
  if (!pix) throw EImageError("Cannot turn the page image.");
  return PageFromPix(pix.get());
}
} // namespace

TBitPage RotatePageClockwise(const TBitPage &page) {
  QuietLeptonica();
  return Turned(pixRotate90(PixFromPage(page).get(), 1));
}

TBitPage RotatePageHalf(const TBitPage &page) {
  QuietLeptonica();
  return Turned(pixRotate180(nullptr, PixFromPage(page).get()));
}
