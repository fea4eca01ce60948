#pragma once
// A plane-to-plane perspective map (a 3 × 3 homography), fitted from point
// pairs by least squares, and the grey picture resampled through it. Used to
// flatten a photographed sheet and, in the tests, to photograph one.
#include "TGrayImage.h"

#include <array>
#include <optional>
#include <vector>

struct TPointPair {
  double FromX, FromY, ToX, ToY;
};

class THomography {
public:
  THomography() : FH{1, 0, 0, 0, 1, 0, 0, 0, 1} {}
  explicit THomography(const std::array<double, 9> &h) : FH(h) {}

  // The map taking every From to its To as closely as least squares can;
  // nullopt for fewer than four pairs or pairs that fix no map (all on a line).
  static std::optional<THomography> Fit(const std::vector<TPointPair> &pairs);

  void Map(double x, double y, double &outX, double &outY) const;
  std::optional<THomography> Inverse() const;
  const std::array<double, 9> &Matrix() const { return FH; }

private:
  std::array<double, 9> FH;
};

// A width × height picture read from `source` through `toSource`, which maps
// continuous coordinates (a pixel (x, y) covers [x, x + 1) × [y, y + 1)),
// bilinearly; points outside `source` are `outside`.
TGrayImage WarpGray(const TGrayImage &source, const THomography &toSource, int width, int height,
                    uint8_t outside = 255);
