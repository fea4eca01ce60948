#include "uDeskew.h"

#include "EImageError.h"
#include "LeptonicaPix.h"

#include <cmath>

namespace {
// Below this confidence the finder is guessing: a solid black page, for one,
// reads as 3° with confidence 0.
constexpr float kMinConfidence = 3.0f;
// Turns smaller than this change no pixel at a page's size.
constexpr double kMinAngle = 0.05;
} // namespace

TSkew FindSkew(const TBitPage &page) {
  QuietLeptonica();
  if (page.Empty()) return {};
  TPixPtr pix = PixFromPage(page);
  l_float32 angle = 0, confidence = 0;
  // A blank page is an error for the finder: nothing to straighten.
  if (pixFindSkew(pix.get(), &angle, &confidence) != 0 || confidence < kMinConfidence) return {};
  return {angle, true};
}

TBitPage RotatePage(const TBitPage &page, double degrees) {
  QuietLeptonica();
  if (page.Empty() || std::fabs(degrees) < kMinAngle) return page;
  TPixPtr pix = PixFromPage(page);
  TPixPtr turned(
      pixRotate(pix.get(), static_cast<l_float32>(degrees * M_PI / 180.0), L_ROTATE_AREA_MAP, L_BRING_IN_WHITE, 0, 0));
  if (!turned) throw EImageError("The page could not be turned.");
  TBitPage result = PageFromPix(turned.get());
  result.SetResolution(page.XResolution(), page.YResolution());
  return result;
}

TBitPage DeskewPage(const TBitPage &page, TSkew &skew) {
  skew = FindSkew(page);
  return skew.Found ? RotatePage(page, skew.Angle) : page;
}
