#pragma once
// Test helper: a PDF file's pages through Poppler, as the program reads PDF
// sheets (grey at a given resolution, then black below the middle grey).
#include "TBitPage.h"

#include <string>
#include <vector>

int PdfPageCount(const std::string &path);
TBitPage PdfPageToBits(const std::string &path, int pageIndex, int dpi);
std::string PdfPageText(const std::string &path, int pageIndex);
// The page's text in the order it was drawn (as "pdftotext -raw" reads it).
std::string PdfPageRawText(const std::string &path, int pageIndex);
