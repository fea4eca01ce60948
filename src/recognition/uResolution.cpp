#include "uResolution.h"

int ResolutionFor(int pageWidthPixels, double pageWidthInches) {
  const int c = static_cast<int>(pageWidthPixels / pageWidthInches);
  if (c < 120) return 100;
  if (c < 170) return 150;
  if (c < 220) return 200;
  if (c < 250) return 240;
  if (c < 270) return 250;
  if (c < 320) return 300;
  if (c < 370) return 350;
  return c;
}
