#pragma once
// PDF files as sheet images: every page rendered at 200 dots per inch in grey
// and dithered to one bit, as a scanner at that resolution would deliver it.
#include "TBitPage.h"

#include <string>
#include <vector>

inline constexpr int kPdfSheetDpi = 200;

// The PDF's pages in order; raises an error carrying the user's message when
// the file cannot be read or opened.
std::vector<TBitPage> PdfSheetPages(const std::string &pdfPath);

// Writes every page of the PDF into one multi-page TIFF file, replacing any
// file of that name. A PDF without pages writes nothing.
void ConvertPdfToTiff(const std::string &pdfPath, const std::string &tiffPath);
