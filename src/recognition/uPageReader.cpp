/*
 * Turns the page in place with TurnUpright, then reads it with ReadUprightPage. The resolution
 * comes first, then the marks, then the rows, since rows are placed from the marks.
 */
#include "uPageReader.h"

#include "uPageTurns.h"
#include "uResolution.h"

void TurnUpright(TBitPage &page, const TPageSettings &settings) {
  if (page.Width() <= page.Height()) return;
  page = TurnQuarterClockwise(page);
  const int r = ResolutionFor(page.Width(), settings.PageWidth);
  // The resolution is derived after the quarter turn because the page's width has changed.
  if (!LeftMarkVisible(page, r, settings.Thresholds)) page = TurnHalf(page);
}

TPageReading ReadUprightPage(const TBitPage &page, const TPageSettings &settings) {
  TPageReading reading;
  reading.Resolution = ResolutionFor(page.Width(), settings.PageWidth);
  reading.Marks = FindReferenceMarks(page, reading.Resolution, settings.Thresholds);
  reading.Lines = ReadRows(page, reading.Resolution, reading.Marks, settings.Layout, settings.Thresholds,
                           settings.Measure ? &reading.Samples : nullptr);
  return reading;
}
