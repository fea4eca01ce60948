#include "uResolution.h"

#include "EUserError.h"

#include <algorithm>
#include <cmath>

int ResolutionFor(int pageWidthPixels, double pageWidthInches) {
  // A paper width far too small for the image would give a figure past what
  // pixel arithmetic holds; such a page cannot read anyway.
  const int c = static_cast<int>(std::min(pageWidthPixels / pageWidthInches, 1e6));
  if (c < 120) return 100;
  if (c < 170) return 150;
  if (c < 220) return 200;
  if (c < 250) return 240;
  if (c < 270) return 250;
  if (c < 320) return 300;
  if (c < 370) return 350;
  return c;
}

void CheckPageWidth(double inches) {
  if (!(std::isfinite(inches) && inches > 0))
    throw EUserError("The page width for reading sheets must be a number of inches greater than 0.");
}
