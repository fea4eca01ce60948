/*
 * Renders each PDF page on demand into one multi-page TIFF marked as derived from the PDF; a PDF
 * without pages writes nothing.
 */
#include "uPdfUtils.h"

#include "TPdfDocument.h"
#include "uDerivedFiles.h"
#include "uTiffPages.h"

void ConvertPdfToTiff(const std::string &pdfPath, const std::string &tiffPath) {
  const TPdfDocument pdf(ReadPdfFile(pdfPath), pdfPath);
  if (pdf.PageCount() > 0)
    WriteTiffPages(tiffPath, {pdf.PageCount(), [&pdf](int i) { return pdf.RenderPage(i, kPdfSheetDpi); }},
                   DerivedMark(pdfPath, 0));
}
