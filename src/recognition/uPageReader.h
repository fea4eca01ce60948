#pragma once
// Reading one page: turning it upright, deriving its resolution, finding the
// reference marks and reading every row.
#include "TBitPage.h"
#include "uReferenceMarks.h"
#include "uRowReading.h"

#include <string>
#include <vector>

struct TPageSettings {
  TRowLayout Layout;
  TRecogThresholds Thresholds;
  double PageWidth = 8.5; // nominal paper width, inches
  bool Measure = false;   // keep what every row measured (TPageReading::Samples)
};

struct TPageReading {
  int Resolution = 0;
  TReferenceMarks Marks;
  std::vector<std::string> Lines;
  std::vector<TRowSample> Samples; // one per row when measuring, else empty
};

// Turns a landscape page upright, in place: a quarter turn clockwise, and a
// further half turn when the left reference mark is then not where it
// belongs. A page not wider than tall is left as it is.
void TurnUpright(TBitPage &page, const TPageSettings &settings);

// Reads an upright page; raises the recognition error that stops it.
TPageReading ReadUprightPage(const TBitPage &page, const TPageSettings &settings);
