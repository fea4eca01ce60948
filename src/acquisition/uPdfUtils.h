#pragma once
// PDF files as sheet images: every page rendered at 200 dots per inch in grey
// and dithered to one bit, as a scanner at that resolution would deliver it.
#include <string>

inline constexpr int kPdfSheetDpi = 200;

// Writes every page of the PDF into one multi-page TIFF file, replacing any
// file of that name, drawing one page at a time. A PDF without pages writes
// nothing; a page that cannot be drawn raises an error naming the file and
// the page, and nothing is written.
void ConvertPdfToTiff(const std::string &pdfPath, const std::string &tiffPath);
