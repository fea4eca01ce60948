// TImageScore across pages: page lists, page selection, page text, trace
// milestones, and what happens when a page fails.
#include "TestSheet.h"
#include "TraceLog.h"
#include "uImageScore.h"
#include "uRecogErrors.h"

#include <gtest/gtest.h>

namespace {
// A 200 dpi test sheet with the given row and position bubbles filled.
TBitPage Sheet(std::initializer_list<std::pair<int, int>> fills) {
  TTestSheet sheet(200);
  for (auto [row, pos] : fills) sheet.Fill(row, pos);
  return sheet.Page();
}

// Collects trace lines while it lives and detaches the sink when destroyed, so later traces do not
// reach a dead object.
struct TTraceCapture {
  std::vector<std::string> Lines;
  TTraceCapture() {
    SetTraceSink([this](const std::string &m) { Lines.push_back(m); });
  }
  ~TTraceCapture() { SetTraceSink(nullptr); }
};
} // namespace

TEST(TImageScore, ReadsEveryFrameAndSelectsPagesWithinRange) {
  // Two frames: page 1 has row 1 filled at position 2, and page 2 has row 59 filled at position
  // 15.
  TImagePages image{Sheet({{1, 2}}), Sheet({{59, 15}})};
  TImageScore score;
  score.Recognise(image);
  ASSERT_EQ(score.PageCount(), 2);
  EXPECT_EQ(score.CurrentPage(), 1);
  const std::string text = score.PageText();
  // Each of the 59 rows is a line ending in CRLF: a filled position shows as its letter counted
  // from A (position 2 is B, 15 is O) and an empty row as an empty line, so the text is 1 + 59 × 2
  // characters.
  EXPECT_EQ(text.substr(0, 5), "B\r\n\r\n");
  EXPECT_EQ(text.size(), 1 + 59 * 2u);
  // Page numbers outside the range are clamped: 9 selects the last page and 0 the first.
  score.SelectPage(9);
  EXPECT_EQ(score.CurrentPage(), 2);
  EXPECT_EQ(score.PageText().substr(score.PageText().size() - 3), "O\r\n");
  score.SelectPage(0);
  EXPECT_EQ(score.CurrentPage(), 1);
}

TEST(TImageScore, WritesTheMilestonesOfEachPageAndSkipsAnImageAlreadyRead) {
  TImagePages image{Sheet({})};
  TImageScore score;
  TTraceCapture trace;
  score.Recognise(image);
  // The second call writes no more trace lines.
  score.Recognise(image); // the same image: nothing is read again
  EXPECT_EQ(trace.Lines, (std::vector<std::string>{"Find Left Alignment Mark", "Find Right Alignment Mark",
                                                   "Done Looking for Alignment Marks", "Finished Reading All Rows"}));
}

TEST(TImageScore, AFailingPageStopsTheImageAndKeepsThePagesBeforeIt) {
  // An all-white page fails recognition.
  TBitPage blank(1700, 2200);
  TImagePages image{Sheet({{2, 4}}), blank, Sheet({})};
  TImageScore score;
  EXPECT_THROW(score.Recognise(image), ERecognitionError);
  // Pages after the failure are still counted but hold no lines, while page 1 keeps its reading:
  // row 2 at position 4 gives D.
  ASSERT_EQ(score.PageCount(), 3);
  EXPECT_EQ(score.PageLines(1)[1], "D");
  EXPECT_TRUE(score.PageLines(2).empty());
  EXPECT_TRUE(score.PageLines(3).empty());
  // Asking again raises again rather than handing back partial text.
  EXPECT_THROW(score.Recognise(image), ERecognitionError);
}

TEST(TImageScore, UnusableSettingsAndEmptyImagesGiveAClearMessage) {
  TImagePages image{Sheet({})}, none;
  // Runs Recognise after the setup and returns the message of any EUserError, or an empty string,
  // on which find gives npos, so a missing error fails the check.
  auto messageOf = [&](auto setup, TImagePages &img) -> std::string {
    TImageScore score;
    setup(score);
    try {
      score.Recognise(img);
    } catch (const EUserError &e) {
      return e.what();
    }
    return "";
  };
  EXPECT_NE(messageOf([](TImageScore &s) { s.SetPageWidth(0); }, image).find("page width"), std::string::npos);
  EXPECT_NE(messageOf([](TImageScore &s) { s.SetPositions(16); }, image).find("positions"), std::string::npos);
  EXPECT_NE(messageOf([](TImageScore &) {}, none).find("no page"), std::string::npos);
}
