// PDF pages rendered at a resolution and dithered to one bit.
#include "MiniPdf.h"
#include "TPdfDocument.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {
// A letter page at 200 dpi with a solid block, a one-pixel line and a dot.
TBitPage Marked(int shift) {
  TBitPage page(1700, 2200);
  page.FillRect(50 + shift, 50, 100 + shift, 100, true);
  page.FillRect(300, 1000 + shift, 1400, 1001 + shift, true);
  page.SetBlack(1699, 2199, true);
  return page;
}

int DifferentPixels(const TBitPage &a, const TBitPage &b) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) n += a.IsBlack(x, y) != b.IsBlack(x, y);
  return n;
}
} // namespace

// Poppler places image rows with up to half a pixel of drift down the page,
// so thin lines may come out spread over a neighbouring row; solid marks land
// where they were drawn.
TEST(PdfDocument, LetterPagesRenderAt200DpiWhereTheyWereDrawn) {
  const std::vector<TBitPage> pages{Marked(0), Marked(40)};
  TPdfDocument doc(MiniPdf(pages), "two.pdf");
  ASSERT_EQ(doc.PageCount(), 2);
  for (int i = 0; i < 2; ++i) {
    TBitPage page = doc.RenderPage(i, 200);
    EXPECT_EQ(page.Width(), 1700);
    EXPECT_EQ(page.Height(), 2200);
    EXPECT_EQ(page.XResolution(), 200);
    const int shift = 40 * i;
    EXPECT_EQ(page.CountBlack(50 + shift, 50, 100 + shift, 100), 2500) << "page " << i + 1;
    EXPECT_EQ(page.CountBlack(0, 0, 1700, 49) + page.CountBlack(0, 101, 1700, 990), 0) << "page " << i + 1;
    EXPECT_LT(DifferentPixels(page, pages[i]), 1700 * 2) << "page " << i + 1;
  }
}

TEST(PdfDocument, OtherResolutionsScaleThePage) {
  TPdfDocument doc(MiniPdf({Marked(0)}), "one.pdf");
  TBitPage page = doc.RenderPage(0, 100);
  EXPECT_EQ(page.Width(), 850);
  EXPECT_EQ(page.Height(), 1100);
  EXPECT_TRUE(page.IsBlack(37, 37)); // inside the block, halved
}

TEST(PdfDocument, DamagedOrMissingFilesGiveAClearMessage) {
  for (const std::string &bytes : {std::string(), std::string("%PDF-1.4\ngarbage"), std::string("plain text")}) {
    try {
      TPdfDocument doc(bytes, "bad.pdf");
      ADD_FAILURE() << "opened \"" << bytes << "\"";
    } catch (const EPdfError &e) {
      EXPECT_NE(std::string(e.what()).find("\"bad.pdf\" is damaged or not a PDF file"), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(ReadPdfFile("/no/such/folder/x.pdf"), EPdfError);
}

// A page box no sheet has is refused before it is drawn: 200 × 200 inches
// would take gigabytes at 200 dots per inch. A letter page after it still
// draws, in either orientation up to 17 × 22 inches.
TEST(PdfDocument, PagesLargerThanAnySheetAreRefusedBeforeDrawing) {
  const TBitPage huge(20, 20, 0.1, 0.1), tabloid(22, 17, 1, 1), wide(18, 18, 1, 1);
  TPdfDocument doc(MiniPdf({huge, tabloid, wide}), "poster.pdf");
  const auto start = std::chrono::steady_clock::now();
  for (int i : {0, 2}) {
    try {
      doc.RenderPage(i, 200);
      ADD_FAILURE() << "page " << i + 1 << " drawn";
    } catch (const EPdfError &e) {
      EXPECT_EQ(std::string(e.what()).find("Page " + std::to_string(i + 1) + " of the PDF file \"poster.pdf\" is "), 0u)
          << e.what();
      EXPECT_NE(std::string(e.what()).find("larger than any answer sheet"), std::string::npos) << e.what();
    }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(doc.RenderPage(1, 100).Width(), 2200);
}
