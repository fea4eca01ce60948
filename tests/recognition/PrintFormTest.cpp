// The print-form reader on sheets printed by our own generator.
#include "PrintedAnswers.h"
#include "TestSheet.h"
#include "uFPImageScore.h"
#include "uImageFile.h"
#include "uRecogErrors.h"

#include "../imaging/GreyTiff.h"

#include <gtest/gtest.h>

#include <fstream>

using uFPImageScore::TImageScore;

namespace {
std::string Read(const TBitPage &page, TImageScore score = {}) {
  TImagePages image{page};
  score.Recognise(image);
  return score.AllPagesText();
}

std::string Text(const TPrintedAnswers &answers, int dpi) {
  TTestSheet sheet(dpi);
  answers.MarkOn(sheet);
  return Read(sheet.Page());
}
} // namespace

class PrintFormAtResolution : public ::testing::TestWithParam<int> {};

TEST_P(PrintFormAtResolution, IdentificationAndAllAnswersA) {
  // The right column's 59 rows come first, then the left column's 51, then
  // the identification rows from the last digit group's second row back.
  const std::string expected = "S" + std::string(110, '1') + "B6B5B4B3E\r\n";
  TPrintedAnswers answers;
  EXPECT_EQ(answers.ExpectedText(), expected);
  EXPECT_EQ(Text(answers, GetParam()), expected);
}

TEST_P(PrintFormAtResolution, EmptyRowsReadBAndSeveralMarksReadX) {
  TPrintedAnswers answers;
  answers.Id = "5907";
  answers.Answers[0] = "";   // first question of the left column
  answers.Answers[1] = "BD"; // two marks
  answers.Answers[50] = "F"; // last of the left column
  answers.Answers[51] = "";  // first of the right column
  answers.Answers[52] = "ACF";
  answers.Answers[109] = "C";
  const std::string text = Text(answers, GetParam());
  EXPECT_EQ(text, answers.ExpectedText());
  // Spelled out: the last question first, then questions 3, 2, 1 and the
  // identification rows of 5, 9, 0, 7 backwards.
  EXPECT_EQ(text.substr(0, 2), "S3");
  EXPECT_EQ(text.substr(text.size() - 14), "1XB4BB26B2BE\r\n");
}

INSTANTIATE_TEST_SUITE_P(Dpi, PrintFormAtResolution, ::testing::Values(200, 300));

TEST(PrintForm, RefusesAnImageThatIsNotBiTonalAndReadsNothing) {
  std::vector<uint8_t> grey(1700 * 2200, 255);
  TImagePages image = DecodeImagePages(GreyTiff(grey, 1700, 2200), "grey.tif");
  TImageScore score;
  try {
    score.Recognise(image);
    ADD_FAILURE() << "a grey image was read";
  } catch (const ERecognitionError &e) {
    EXPECT_STREQ(e.what(), "Invalid file format, must be bi-tonal (Black an White)");
  }
  EXPECT_EQ(score.PageCount(), 0);
  EXPECT_EQ(score.AllPagesText(), "");
}

TEST(PrintForm, UnreadablePagesRaiseTheSheetRecognisersMessages) {
  TBitPage dark(1700, 2200);
  dark.FillRect(0, 0, 1700, 2200, true);
  TTestSheet noLeft(200), noRight(200);
  noLeft.EraseLeftReference();
  noRight.EraseRightReference();
  const std::pair<const TBitPage *, const char *> cases[] = {
      {&dark, kNoTopEdgeMessage}, {&noLeft.Page(), kNoLeftMarkMessage}, {&noRight.Page(), kNoRightMarkMessage}};
  for (auto [page, message] : cases) {
    try {
      Read(*page);
      ADD_FAILURE() << "read: " << message;
    } catch (const ERecognitionError &e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

TEST(PrintForm, ReadsEveryFrameAndKeepsThePagesBeforeAFailure) {
  TTestSheet first(200), blank(200), torn(200);
  TPrintedAnswers answers;
  answers.MarkOn(first);
  torn.EraseLeftReference();
  const TImagePages image{first.Page(), blank.Page(), torn.Page()};
  TImageScore score;
  EXPECT_THROW(score.Recognise(image), ERecognitionError);
  EXPECT_EQ(score.PageCount(), 3);
  EXPECT_EQ(score.CurrentPage(), 3);
  score.SelectPage(1);
  EXPECT_EQ(score.PageText(), answers.ExpectedText());
  score.SelectPage(2);
  EXPECT_EQ(score.PageText(), "S" + std::string(118 - 8, 'B') + "BBBBBBBBE\r\n");

  const TImagePages two{first.Page(), blank.Page()};
  score.Recognise(two);
  EXPECT_EQ(score.AllPagesText(), answers.ExpectedText() + "S" + std::string(118, 'B') + "E\r\n");
  score.SelectPage(7);
  EXPECT_EQ(score.CurrentPage(), 2);
}

TEST(PrintForm, MoreQuestionsThanAPageHoldsReadBlankRowsBelowThePage) {
  // 300 questions on a 110-question page: the right column runs on for 249
  // rows, far below the paper, and those rows read as empty.
  TTestSheet sheet(200);
  TPrintedAnswers answers;
  answers.MarkOn(sheet);
  TImageScore score;
  score.SetQuestions(300);
  const std::string text = Read(sheet.Page(), score);
  ASSERT_EQ(text.size(), 1 + 8 + 300 + 3);
  EXPECT_EQ(text.substr(1, 190), std::string(190, 'B'));
  EXPECT_EQ(text.substr(191), std::string(59 + 51, '1') + "B6B5B4B3E\r\n");
}

TEST(PrintForm, ColumnTestWindows) {
  TBitPage page(20, 20);
  page.FillRect(5, 0, 6, 10, true); // column 5, rows 0..9
  struct {
    int X, Top, Bottom;
    bool Dark;
  } cases[] = {{5, 0, 9, true},    {5, 0, 19, true},   // exactly half dark passes
               {5, 0, 20, false},  {4, 0, 9, false},   // just under half; a light column
               {5, 5, 5, true},    {5, 6, 5, false},   // a single pixel; bottom above top
               {5, 30, 40, false}, {-1, 0, 9, false}}; // outside the page
  for (auto c : cases)
    EXPECT_EQ(ColumnIsDark(page, c.X, c.Top, c.Bottom), c.Dark) << c.X << " " << c.Top << ".." << c.Bottom;
}

// Writes the command-line samples again: run with --gtest_also_run_disabled_tests.
// The expected text comes from the marks, never from the reader.
TEST(PrintForm, DISABLED_WriteSamples) {
  const std::string dir = TALLYMERE_SAMPLES_DIR;
  TPrintedAnswers answers;
  answers.Id = "5907";
  answers.Answers[1] = "BD";
  answers.Answers[20] = "";
  answers.Answers[60] = "E";
  TTestSheet sheet(300);
  answers.MarkOn(sheet);
  SaveTiffG4(dir + "/printform-5907-300dpi.tif", sheet.Page());
  std::ofstream(dir + "/printform-5907-300dpi.txt", std::ios::binary) << answers.ExpectedText();
  std::ofstream(dir + "/printform-grey.tif", std::ios::binary) << GreyTiff(std::vector<uint8_t>(64 * 80, 200), 64, 80);
}
