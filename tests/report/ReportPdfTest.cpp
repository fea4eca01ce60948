// PDF files from report descriptions, read back through Poppler.
#include "EUserError.h"
#include "PdfTestPages.h"
#include "ReportPrint.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ReportPdf, PagesPaperSizeShapesAndText) {
  QTemporaryDir dir;
  std::string path = dir.filePath("r.pdf").toStdString();
  TReportDoc doc(8.5, 11);
  // At 200 dpi this box spans pixels 50 to 100 both ways: 50 × 50 = 2500 black pixels.
  doc.NewPage().FillRect(0.25, 0.25, 0.5, 0.5);
  doc.NewPage().Text(1, 1, "Second page", {"Arial", 10});
  doc.NewPage();
  WriteReportPdf(doc, path);
  ASSERT_EQ(PdfPageCount(path), 3);
  TBitPage first = PdfPageToBits(path, 0, 200);
  // 8.5 × 200 = 1700 and 11 × 200 = 2200.
  EXPECT_EQ(first.Width(), 1700);
  EXPECT_EQ(first.Height(), 2200);
  EXPECT_EQ(first.CountBlack(50, 50, 100, 100), 2500);
  // The whole page has the same count, so nothing else printed black.
  EXPECT_EQ(first.CountBlack(0, 0, 1700, 2200), 2500);
  // Pages keep their order: the text drawn on the second page is read from index 1.
  EXPECT_NE(PdfPageText(path, 1).find("Second page"), std::string::npos);
}

TEST(ReportPdf, UnwritableFileIsAUserError) {
  TReportDoc doc;
  doc.NewPage();
  EXPECT_THROW(WriteReportPdf(doc, "/nonexistent-folder/x.pdf"), EUserError);
}
