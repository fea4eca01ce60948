#include "uPhotoPage.h"

#include "EUserError.h"
#include "uHomography.h"
#include "uPhotoDecode.h"
#include "uSauvola.h"
#include "uSheetGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
namespace G = SheetGeometry;

constexpr double kLeastSharpness = 0.12;

EUserError Refused(const std::string &name, const std::string &reason) {
  return EUserError("The photo \"" + name + "\" cannot be scored.\r\n" + reason);
}

double MeanAround(const TGrayImage &g, int cx, int cy, int r) {
  double sum = 0;
  int n = 0;
  for (int y = std::max(0, cy - r); y <= std::min(g.Height - 1, cy + r); ++y)
    for (int x = std::max(0, cx - r); x <= std::min(g.Width - 1, cx + r); ++x) sum += g.At(x, y), ++n;
  return n ? sum / n : 255;
}

// The sharpness at the top edge of one row mark.
double EdgeSharpness(const TGrayImage &g, double markX, int row) {
  const double dpi = kPhotoPageDpi;
  const int x = static_cast<int>((markX + G::RowMarkWidth / 2) * dpi);
  const int top = static_cast<int>(std::lround(G::RowTop(row) * dpi));
  const double dark = MeanAround(g, x, static_cast<int>((G::RowTop(row) + G::RowMarkHeight / 2) * dpi), 2);
  const double light = MeanAround(g, x, static_cast<int>((G::RowTop(row) - 0.042) * dpi), 1);
  if (light - dark < 20) return 0;
  int step = 0;
  for (int y = std::max(1, top - 5); y < std::min(g.Height, top + 5); ++y)
    for (int dx = -4; dx <= 4; dx += 4) step = std::max(step, g.At(x + dx, y - 1) - g.At(x + dx, y));
  return step / (light - dark);
}
} // namespace

double PrintSharpness(const TGrayImage &flat) {
  std::vector<double> values;
  for (int row = 1; row < G::Rows; row += 2)
    for (double markX : {G::LeftRowMarkX, G::RightRowMarkX}) values.push_back(EdgeSharpness(flat, markX, row));
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

TGrayImage FlattenSheet(const TGrayImage &picture, const TSheetSighting &sighting) {
  std::array<double, 9> m = sighting.SheetToPicture;
  // Page pixels to inches first.
  for (int r = 0; r < 3; ++r) m[r * 3] /= kPhotoPageDpi, m[r * 3 + 1] /= kPhotoPageDpi;
  const int width = static_cast<int>(std::lround(G::NominalPaperWidth * kPhotoPageDpi));
  const int height = static_cast<int>(std::lround(11.0 * kPhotoPageDpi));
  return WarpGray(picture, THomography(m), width, height);
}

TBitPage PhotoPage(const TGrayImage &picture, const std::string &name) {
  const TSheetSighting sighting = SightSheet(picture);
  if (sighting.Dpi > 0 && sighting.Dpi < kLeastPhotoDpi)
    throw Refused(name, "The sheet fills too little of the photo: hold the camera closer.");
  if (!sighting.Found)
    throw Refused(name, sighting.Why + "\r\nTake the photo again with the whole sheet flat, evenly lit and in view.");
  const TGrayImage flat = FlattenSheet(picture, sighting);
  if (PrintSharpness(flat) < kLeastSharpness)
    throw Refused(name, "The photo is too blurred: hold the camera still and let it focus.");
  // The window is wider than the reference squares, the largest solid print.
  return SauvolaPage(flat, 40, 0.35, kPhotoPageDpi);
}

TBitPage PhotoFilePage(const std::string &bytes, const std::string &name) {
  return PhotoPage(DecodePhoto(bytes, name), name);
}
