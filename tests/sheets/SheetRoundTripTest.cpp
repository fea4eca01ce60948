// Printed sheets read back: pages drawn by the sheet layout, rendered to one
// bit as a scanner would deliver them, recognised, and ingested as a
// student's sheet.
#if TALLYMERE_HAVE_RECOGNITION
#include "ISound.h"
#include "ReportRaster.h"
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "uImageScore.h"
#include "uScanLine.h"
#include "uSheetLayout.h"

#include <gtest/gtest.h>
#include <set>

namespace {
constexpr double LeftColumn = 0.5, RightColumn = 4.5;

double RowTop(int r) { return 0.7 + r / 6.0; }

// A pencil mark filling the box of the bubble item standing at x on row r.
void Mark(TReportPage &page, double itemX, int r) {
  page.FillRect(itemX + 0.08, RowTop(r), itemX + 0.274, RowTop(r) + 0.083);
}
void MarkAnswer(TReportPage &page, double columnX, int r, char choice) {
  Mark(page, columnX + 0.59375 + 0.5 * (choice - 'A'), r);
}
// Digit i (1-based) of the ID set to v.
void MarkDigit(TReportPage &page, int i, int v) {
  Mark(page, LeftColumn + 1.09375 + 0.5 * (v % 5), 2 * (i - 1) + v / 5);
}

std::vector<std::string> Recognise(const TReportDoc &doc, int pageIndex, int dpi) {
  TImagePages image{RenderPageToBits(doc, pageIndex, dpi)};
  TImageScore score;
  score.SetRows(59);
  score.SetPositions(15);
  score.SetAMThreshold(22.0); // the wizard's settings
  score.SetRMThreshold(70.0);
  score.SetPageWidth(8.5);
  score.Recognise(image);
  return score.PageLines(1);
}

// The letters of a row's line that stand on bubbles: the digit bubbles
// (C-G) in identification rows, the answer bubbles (B-G, J-O) elsewhere.
// The other positions fall on printed numbers and labels, which the
// ingestion does not look at.
std::string BubbleLetters(const std::string &line, int row, int digits) {
  std::string out;
  for (char c : line)
    if ((c >= 'C' && c <= 'G') || (c >= 'J' && c <= 'O') || (c == 'B' && row >= 2 * digits)) out += c;
  return out;
}

struct TIngested {
  int64_t Id;
  std::string Answers; // one character per question, " " when empty
};

TIngested Ingest(const std::vector<std::string> &lines, int digits, int questions, const std::string &form) {
  TScriptedPrompts prompts;
  TSilentSound sound;
  TestSession session(prompts, sound);
  session.SetFormNumber(form);
  session.BuildSessionTables(questions);
  session.InitPointValues();
  session.IngestStudentLine(ConvertRowsToLine(lines, digits));
  EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages().front();
  TIngested out{session.kbmData.AsInteger("IDNo"), ""};
  for (int q = 1; q <= questions; ++q) {
    std::string v = session.kbmData.AsString("Q" + std::to_string(q));
    out.Answers += v.empty() ? " " : v;
  }
  return out;
}
} // namespace

class SheetRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(SheetRoundTrip, BlankSheetsReadAsNoAnswers) {
  for (auto [digits, questions, form] :
       std::vector<std::tuple<int, int, std::string>>{{4, 110, "33004"}, {9, 100, "30009"}}) {
    TReportDoc doc = LayoutAnswerSheets(digits, questions);
    auto lines = Recognise(doc, 0, GetParam());
    ASSERT_EQ(lines.size(), 59u);
    for (int r = 0; r < 59; ++r) {
      EXPECT_NE(lines[r], "x") << "row " << r + 1 << " at " << GetParam() << " dpi";
      EXPECT_EQ(BubbleLetters(lines[r], r, digits), "") << "row " << r + 1 << ": " << lines[r];
    }
    TIngested got = Ingest(lines, digits, questions, form);
    EXPECT_EQ(got.Id, 0);
    EXPECT_EQ(got.Answers, std::string(questions, '-'));
  }
}

// A second page has only its left column's first row: the rest of the page
// still carries its row marks and reads blank.
TEST_P(SheetRoundTrip, SecondPageOfARunReadsBlank) {
  TReportDoc doc = LayoutAnswerSheets(4, 111);
  auto lines = Recognise(doc, 1, GetParam());
  for (int r = 0; r < 59; ++r) {
    EXPECT_NE(lines[r], "x") << r + 1;
    EXPECT_EQ(BubbleLetters(lines[r], r, 4), "") << "row " << r + 1 << ": " << lines[r];
  }
}

TEST_P(SheetRoundTrip, MarkedBubblesGiveTheirLettersIdAndAnswers) {
  TReportDoc doc = LayoutAnswerSheets(4, 110);
  TReportPage &page = doc.Pages()[0];
  int id[] = {1, 9, 3, 7};
  for (int i = 0; i < 4; ++i) MarkDigit(page, i + 1, id[i]);
  MarkAnswer(page, LeftColumn, 8, 'A');  // question 1
  MarkAnswer(page, LeftColumn, 9, 'C');  // question 2
  MarkAnswer(page, LeftColumn, 10, 'B'); // question 3: two marks
  MarkAnswer(page, LeftColumn, 10, 'D');
  MarkAnswer(page, LeftColumn, 58, 'F');  // question 51
  MarkAnswer(page, RightColumn, 0, 'B');  // question 52
  MarkAnswer(page, RightColumn, 58, 'E'); // question 110
  auto lines = Recognise(doc, 0, GetParam());
  std::map<int, std::string> expected{{0, "D"}, {3, "G"}, {4, "F"},   {7, "E"},
                                      {8, "B"}, {9, "D"}, {10, "CE"}, {58, "GN"}};
  expected[0] += "K"; // question 52 shares row 1 with the first digit's first row
  for (int r = 0; r < 59; ++r)
    EXPECT_EQ(BubbleLetters(lines[r], r, 4), expected.count(r) ? expected[r] : "")
        << "row " << r + 1 << ": " << lines[r];

  TIngested got = Ingest(lines, 4, 110, "33004");
  EXPECT_EQ(got.Id, 1937);
  std::string answers(110, '-');
  answers[0] = 'A', answers[1] = 'C', answers[2] = '?', answers[50] = 'F', answers[51] = 'B', answers[109] = 'E';
  EXPECT_EQ(got.Answers, answers);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, SheetRoundTrip, ::testing::Values(150, 200, 300),
                         [](const auto &info) { return std::to_string(info.param) + "dpi"; });
#endif
