// PDF files that would keep the program busy for minutes: too many pages, or
// a page that takes forever to draw.
#include "MiniPdf.h"
#include "TPdfDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::string Stream(const std::string &dictionary, const std::string &content) {
  return "<< " + dictionary + " /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

// `count` empty letter pages.
std::string ManyPages(int count) {
  std::string kids;
  for (int i = 0; i < count; ++i) kids += std::to_string(3 + i) + " 0 R ";
  std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                   "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>"};
  for (int i = 0; i < count; ++i) objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
  return PdfOfObjects(objects);
}

// Page 1 strokes a page-wide diagonal ten million times (a few hundred bytes
// of forms calling forms); page 2 is empty.
std::string EndlessStrokes() {
  std::string strokes, calls, pageCalls;
  for (int i = 0; i < 1000; ++i) strokes += "0 0 m 612 792 l S\n";
  for (int i = 0; i < 100; ++i) calls += "/F0 Do\n";
  for (int i = 0; i < 100; ++i) pageCalls += "/F1 Do\n";
  const std::string form = "/Type /XObject /Subtype /Form /BBox [0 0 612 792]";
  return PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R"
                       " /Resources << /XObject << /F1 6 0 R >> >> >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>", Stream("", pageCalls),
                       Stream(form + " /Resources << /XObject << /F0 7 0 R >> >>", calls), Stream(form, strokes)});
}

struct TTimeLimit {
  explicit TTimeLimit(std::chrono::milliseconds limit) { SetPdfPageTimeLimit(limit); }
  ~TTimeLimit() { SetPdfPageTimeLimit(Before); }
  std::chrono::milliseconds Before = PdfPageTimeLimit();
};
} // namespace

TEST(PdfLimits, MorePagesThanTheCapAreRefusedWhenOpened) {
  EXPECT_EQ(TPdfDocument(ManyPages(kMaxPdfPages), "year.pdf").PageCount(), kMaxPdfPages);
  try {
    TPdfDocument doc(ManyPages(kMaxPdfPages + 1), "tiny.pdf");
    FAIL() << "opened";
  } catch (const EPdfError &e) {
    EXPECT_EQ(std::string(e.what()), "The PDF file \"tiny.pdf\" has " + std::to_string(kMaxPdfPages + 1) +
                                         " pages; at most " + std::to_string(kMaxPdfPages) +
                                         " pages are read from one file.\r\nSplit it into smaller files, then "
                                         "score again.");
  }
}

// The drawing is ended at the limit; the document stays usable, and pages
// drawn apart come back exactly as drawn here would.
TEST(PdfLimits, APageThatDrawsTooLongIsGivenUpAtTheLimit) {
  const TTimeLimit limit(std::chrono::milliseconds(500));
  TPdfDocument doc(EndlessStrokes(), "strokes.pdf");
  try {
    doc.RenderPage(0, 200);
    FAIL() << "drawn";
  } catch (const EPdfError &e) {
    EXPECT_EQ(std::string(e.what()),
              "Page 1 of the PDF file \"strokes.pdf\" takes longer than 500 milliseconds to draw; it is not read.");
  }
  const TBitPage empty = doc.RenderPage(1, 200);
  EXPECT_EQ(empty.Width(), 1700);
  EXPECT_EQ(empty.CountBlack(0, 0, 1700, 2200), 0);
}
