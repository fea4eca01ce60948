#pragma once
// One page of the marked sheets: what a worker prepares from the sheet image
// (the picture and its rings, or why there is none) and how the page is
// drawn from it.
#include "TReportDoc.h"
#include "uMarkedRings.h"
#include "uSheetPipeline.h"

#include <cstdint>
#include <string>
#include <vector>

struct TMarkedPicture {
  std::vector<uint8_t> Png;     // empty when the scan could not be used
  double Width = 0, Height = 0; // the upright page, inches
  std::vector<TMarkedRing> Rings;
  std::string Problem; // the line shown instead of the scan
};

// Reads the sheet image and rings it; never raises.
TMarkedPicture PrepareMarkedPicture(const std::string &file, const TMarkedSheet &sheet, const TSheetReading &reading);

// The header line, then the picture fitted below it with its rings, or the
// problem line.
void DrawMarkedPage(TReportPage &page, double paperWidth, double paperHeight, const std::string &header,
                    const TMarkedPicture &picture);
