#pragma once
// Test helper: a PDF file's pages through Poppler, as the program reads PDF
// sheets (grey at a given resolution, then black below the middle grey).
#include "TBitPage.h"

#include <string>
#include <vector>

int PdfPageCount(const std::string &path);
TBitPage PdfPageToBits(const std::string &path, int pageIndex, int dpi);
std::string PdfPageText(const std::string &path, int pageIndex);
