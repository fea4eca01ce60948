#pragma once
// A student's sheet image read again for marking: its first page turned
// upright as the recogniser turns it, with what every row of it measured.
#include "TBitPage.h"
#include "uRowReading.h"
#include "uSheetPipeline.h"

#include <cstdint>
#include <string>
#include <vector>

struct TMarkedScan {
  TBitPage Page; // upright
  int Resolution = 0;
  std::vector<TRowSample> Rows;
};

// Raises the loader's or the recogniser's error.
TMarkedScan ReadMarkedScan(const std::string &path, const TSheetReading &reading);

// The page as a one-bit PNG picture.
std::vector<uint8_t> PagePng(const TBitPage &page);
