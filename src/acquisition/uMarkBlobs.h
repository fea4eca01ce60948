#pragma once
// The dark, solid, oblong spots of a grey picture that could be a sheet's
// printed row marks: each clearly darker than its surroundings, filling the
// rectangle its spread describes, about twice as wide as high.
#include "TGrayImage.h"

#include <vector>

struct TMarkBlob {
  double X = 0, Y = 0;         // centre, picture pixels (a pixel spans [x, x + 1))
  double Long = 0, Short = 0;  // side lengths of the rectangle of the same spread
  double AxisX = 1, AxisY = 0; // the long side's direction, AxisX >= 0
  // The expected distance to the next row mark, from the mark's own size.
  double Pitch() const { return Short + 0.43 * Long; }
};

std::vector<TMarkBlob> FindMarkBlobs(const TGrayImage &picture);
