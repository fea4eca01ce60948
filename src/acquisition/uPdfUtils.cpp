#include "uPdfUtils.h"

#include "TPdfDocument.h"
#include "uTiffPages.h"

std::vector<TBitPage> PdfSheetPages(const std::string &pdfPath) {
  TPdfDocument doc(ReadPdfFile(pdfPath), pdfPath);
  std::vector<TBitPage> pages;
  for (int i = 0; i < doc.PageCount(); ++i) pages.push_back(doc.RenderPage(i, kPdfSheetDpi));
  return pages;
}

void ConvertPdfToTiff(const std::string &pdfPath, const std::string &tiffPath) {
  std::vector<TBitPage> pages = PdfSheetPages(pdfPath);
  if (!pages.empty()) WriteTiffPages(tiffPath, pages);
}
