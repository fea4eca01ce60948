/*
 * Turns a decoded photo into a one-bit page. SightSheet finds the sheet, FlattenSheet warps it to
 * a 200 dpi sheet, PrintSharpness rejects blurred print, and Sauvola thresholding makes the result
 * black and white. Each refusal raises an EUserError naming the file.
 */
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

EUserError Refused(const std::string &name, const std::string &reason) {
  return EUserError("The photo \"" + name + "\" cannot be scored.\r\n" + reason);
}

// Brightness down a column band `half` pixels either side of x.
double BandMean(const TGrayImage &g, int x, int y, int half) {
  // Rows above or below the picture read as white paper.
  if (y < 0 || y >= g.Height) return 255;
  double sum = 0;
  const uint8_t *row = g.Row(y);
  for (int i = std::max(0, x - half); i <= std::min(g.Width - 1, x + half); ++i) sum += row[i];
  // Divides by the columns actually summed after clipping at the edges.
  return sum / (std::min(g.Width - 1, x + half) - std::max(0, x - half) + 1);
}

// How light the narrow gap above a row mark stays between the mark's black
// and the blank margin beside it: 1 when crisp; blur greys it.
double GapLightness(const TGrayImage &g, double markX, int row, bool left) {
  const auto px = [](double inches) { return static_cast<int>(std::lround(inches * kPhotoPageDpi)); };
  const int x = px(markX + G::RowMarkWidth / 2), margin = px(left ? markX - 0.12 : markX + G::RowMarkWidth + 0.12);
  // The gap is sampled 0.042 inch above the row's top, midway across the mark.
  const int middle = px(G::RowTop(row) + G::RowMarkHeight / 2), gap = px(G::RowTop(row) - 0.042);
  const double dark = BandMean(g, x, middle, 8);
  const double light = (BandMean(g, x, gap - 1, 8) + BandMean(g, x, gap, 8) + BandMean(g, x, gap + 1, 8)) / 3;
  const double paper = (BandMean(g, margin, middle - 1, 6) + BandMean(g, margin, middle + 1, 6)) / 2;
  // With fewer than 20 grey levels between mark and paper the gap cannot be judged, so it counts
  // as blurred.
  if (paper - dark < 20) return 0;
  // Dark 40, paper 220 and gap 200 give 160 / 180, about 0.89.
  return std::clamp((light - dark) / (paper - dark), 0.0, 1.0);
}
} // namespace

double PrintSharpness(const TGrayImage &flat) {
  std::vector<double> values;
  for (int row = 1; row < G::Rows; row += 2) {
    values.push_back(GapLightness(flat, G::LeftRowMarkX, row, true));
    values.push_back(GapLightness(flat, G::RightRowMarkX, row, false));
  }
  // Takes the median over every other row from row 1, on both sides, so one bad mark cannot
  // decide.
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
  // Size is judged before Found, so a sheet that is too small is reported as such even when it was
  // not found.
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
