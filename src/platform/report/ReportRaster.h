#pragma once
// Renders one page of a report to a one-bit page at a chosen resolution, as a
// scanner would deliver the printed sheet: the page is
// T(paper width × dpi) × T(paper height × dpi) pixels, shapes on whole pixels.
#include "TBitPage.h"
#include "TReportDoc.h"

TBitPage RenderPageToBits(const TReportDoc &doc, int pageIndex, int dpi);
