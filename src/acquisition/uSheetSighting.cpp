// First version: nothing is ever sighted. The photo stage replaces this with
// the real finder.
#include "uSheetSighting.h"

TSheetSighting SightSheet(const TGrayImage &) {
  TSheetSighting s;
  s.Why = "No sheet found in the picture.";
  return s;
}
