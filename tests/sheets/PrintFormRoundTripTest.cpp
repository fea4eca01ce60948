// Sheets printed to PDF by the sheet layout, marked in the printed boxes,
// rasterised as a scanner would deliver them and read back the diagnostic
// way, for other digit counts and question totals than the usual form.
#if TALLYMERE_HAVE_RECOGNITION
#include "PdfTestPages.h"
#include "ReportPrint.h"
#include "uFPImageScore.h"
#include "uSheetLayout.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {
double RowTop(int r) { return 0.7 + r / 6.0; }

// A pencil mark filling the box of the bubble item standing at x on row r (0-based).
void Mark(TReportPage &page, double itemX, int r) {
  page.FillRect(itemX + 0.08, RowTop(r), itemX + 0.274, RowTop(r) + 0.083);
}

struct TForm {
  int Digits, Questions;
  std::string Id;
  std::map<int, std::string> Answers; // question -> letters; others unanswered
};

// Marks the form on the first page and returns the text expected from it.
std::string MarkForm(TReportPage &page, const TForm &f) {
  std::string rows;
  for (int i = 0; i < f.Digits; ++i) {
    const int v = f.Id[i] - '0';
    Mark(page, 0.5 + 1.09375 + 0.5 * (v % 5), 2 * i + v / 5);
    rows += v < 5 ? std::string{char('2' + v), 'B'} : std::string{'B', char('2' + v - 5)};
  }
  const int left = std::min(59 - 2 * f.Digits, f.Questions);
  for (int q = 1; q <= f.Questions; ++q) {
    const bool inLeft = q <= left;
    const std::string a = f.Answers.count(q) ? f.Answers.at(q) : "";
    for (char c : a)
      Mark(page, (inLeft ? 0.5 : 4.5) + 0.59375 + 0.5 * (c - 'A'), inLeft ? 2 * f.Digits + q - 1 : q - left - 1);
    rows += a.empty() ? 'B' : a.size() > 1 ? 'X' : char('1' + a[0] - 'A');
  }
  return "S" + std::string(rows.rbegin(), rows.rend()) + "E\r\n";
}
} // namespace

TEST(PrintFormRoundTrip, PrintedSheetsReadBackAtScannerResolutions) {
  QTemporaryDir dir;
  const TForm forms[] = {
      {4, 110, "1234", {{1, "A"}, {2, "BD"}, {51, "F"}, {52, "C"}, {110, "E"}}},
      {9, 100, "907560312", {{1, "F"}, {41, "A"}, {42, "B"}, {100, "ACE"}}},
      {6, 20, "555000", {{3, "D"}, {20, "B"}}},
  };
  for (const TForm &f : forms) {
    TReportDoc doc = LayoutAnswerSheets(f.Digits, f.Questions);
    const std::string expected = MarkForm(doc.Pages()[0], f);
    const std::string pdf = dir.filePath("form.pdf").toStdString();
    WriteReportPdf(doc, pdf);
    for (int dpi : {200, 300}) {
      TImagePages image{PdfPageToBits(pdf, 0, dpi)};
      uFPImageScore::TImageScore score;
      score.SetDigits(f.Digits);
      score.SetQuestions(f.Questions);
      score.Recognise(image);
      EXPECT_EQ(score.AllPagesText(), expected) << f.Digits << " digits at " << dpi << " dpi";
    }
  }
}
#endif
