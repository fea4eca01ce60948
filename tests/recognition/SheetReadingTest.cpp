// Printed answer sheets rendered as scans, marked in pencil, and read back.
#include "NominalSheet.h"
#include "TestSheet.h"
#include "uImageScore.h"
#include "uPageTurns.h"
#include "uRecogErrors.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
using TFills = std::map<int, std::vector<int>>; // row -> filled positions

std::vector<std::string> ExpectedLines(const TFills &fills) {
  std::vector<std::string> lines(TTestSheet::kRows);
  for (const auto &[row, positions] : fills)
    for (int p : positions) lines[row - 1] += char('A' + p - 1);
  return lines;
}

std::vector<std::string> Read(const TBitPage &page, TImageScore &score) {
  TImagePages image{page};
  score.Recognise(image);
  return score.PageLines(1);
}

std::vector<std::string> Read(const TBitPage &page) {
  TImageScore score;
  return Read(page, score);
}

template <class TSheet> void FillAll(TSheet &sheet, const TFills &fills) {
  for (const auto &[row, positions] : fills)
    for (int p : positions) sheet.Fill(row, p);
}

// ID digits in the first rows, "D" (left option C) and "BO" (left A, right F).
const TFills kFills{{1, {3}}, {2, {7}}, {9, {4}}, {10, {2, 15}}, {30, {10, 12}}, {59, {1, 8, 9}}};
} // namespace

class SheetAtResolution : public ::testing::TestWithParam<int> {};

TEST_P(SheetAtResolution, ReadsFilledBubblesOnEveryRow) {
  TTestSheet sheet(GetParam());
  FillAll(sheet, kFills);
  TImageScore score;
  EXPECT_EQ(Read(sheet.Page(), score), ExpectedLines(kFills));
  EXPECT_EQ(score.Resolution(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Dpi, SheetAtResolution, ::testing::Values(100, 150, 200, 240, 300, 400));

TEST(SheetReading, SpeckledScanReadsTheSame) {
  TTestSheet sheet(200);
  FillAll(sheet, kFills);
  sheet.Speckle(0.003, 7);
  EXPECT_EQ(Read(sheet.Page()), ExpectedLines(kFills));
}

TEST(SheetReading, LandscapePagesAreTurnedUpright) {
  TTestSheet sheet(200);
  FillAll(sheet, kFills);
  // Fed with its top to the left: one quarter turn clockwise sets it right.
  TBitPage topLeft = TurnQuarterClockwise(TurnHalf(sheet.Page()));
  // Fed with its top to the right: the first turn leaves it upside down.
  TBitPage topRight = TurnQuarterClockwise(sheet.Page());
  for (const TBitPage *page : {&topLeft, &topRight}) {
    TImagePages image{*page};
    TImageScore score;
    score.Recognise(image);
    EXPECT_EQ(score.PageLines(1), ExpectedLines(kFills));
    EXPECT_EQ(image[0].Width(), 1700); // turned in place
    EXPECT_EQ(score.LeftMarkX(), 50);
  }
}

TEST(SheetReading, TornRowMarkGivesXWhileNeighboursRead) {
  TTestSheet sheet(300);
  FillAll(sheet, kFills);
  sheet.TearRowMark(10, true);
  sheet.TearRowMark(30, false);
  auto expected = ExpectedLines(kFills);
  expected[9] = expected[29] = "x";
  EXPECT_EQ(Read(sheet.Page()), expected);
}

// Measuring keeps the lines as they are, and what it keeps tells the same
// story: a position is in the line exactly when its window's dark percentage
// reaches the threshold; a torn row is not sampled.
TEST(SheetReading, MeasuringKeepsTheLinesAndAgreesWithThem) {
  TTestSheet sheet(200);
  FillAll(sheet, kFills);
  sheet.Speckle(0.003, 7);
  sheet.TearRowMark(30, true);
  TImageScore plain, measuring;
  measuring.SetMeasuring(true);
  const std::vector<std::string> lines = Read(sheet.Page(), measuring);
  ASSERT_EQ(lines, Read(sheet.Page(), plain));
  EXPECT_TRUE(plain.PageSamples(1).empty());
  const std::vector<TRowSample> &samples = measuring.PageSamples(1);
  ASSERT_EQ(samples.size(), lines.size());
  EXPECT_EQ(measuring.PageResolution(1), 200);
  for (size_t row = 0; row < lines.size(); ++row) {
    SCOPED_TRACE(row + 1);
    if (lines[row] == "x") {
      EXPECT_FALSE(samples[row].Present);
      EXPECT_TRUE(samples[row].Dark.empty());
      continue;
    }
    ASSERT_EQ(samples[row].Dark.size(), 15u);
    std::string fromDark;
    for (int k = 0; k < 15; ++k)
      if (samples[row].Dark[k] >= measuring.AMThreshold()) fromDark += char('A' + k);
    EXPECT_EQ(fromDark, lines[row]);
  }
}

TEST(SheetReading, DarkScannerBorderAroundThePaperStillReads) {
  // The row-mark column is measured from the paper's edge, not the image's.
  for (int dpi : {200, 300}) {
    TTestSheet sheet(dpi, 0.25);
    FillAll(sheet, kFills);
    TImageScore score;
    EXPECT_EQ(Read(sheet.Page(), score), ExpectedLines(kFills)) << dpi;
    EXPECT_EQ(score.Resolution(), dpi);
    EXPECT_EQ(score.LeftEdge(), dpi / 4);
    EXPECT_EQ(score.TopEdge(), dpi / 4);
    EXPECT_EQ(score.LeftOffsetX(), 0);
  }
}

TEST(SheetReading, DarkPercentageExactlyAtTheThresholdCountsAsFilled) {
  TTestSheet sheet(200);
  sheet.Fill(5, 3);
  sheet.Fill(6, 3);
  sheet.ClearPixelAtStripMiddle(6, 3); // one light pixel: just under 100 %
  TImageScore score;
  score.SetAMThreshold(100);
  auto lines = Read(sheet.Page(), score);
  EXPECT_EQ(lines[4], "C");
  EXPECT_EQ(lines[5], "");
}

TEST(SheetReading, MarkThresholdZeroUsesTheAnswerMarkThreshold) {
  // Taken literally, 0 % would pass the first probe window on the paper.
  TTestSheet sheet(200);
  FillAll(sheet, kFills);
  TImageScore score;
  score.SetRMThreshold(0);
  score.SetAMThreshold(70);
  EXPECT_EQ(Read(sheet.Page(), score), ExpectedLines(kFills));
  EXPECT_EQ(score.LeftMarkX(), 50);
}

TEST(SheetReading, FewerPositionsSampleANarrowerSheetAndLeaveTheRestUnfilled) {
  // The printed layout always has fifteen positions; a narrower form is drawn
  // from the bare geometry, its right-hand marks 1.5 inches further in.
  TNominalSheet sheet(200, 12);
  const TFills fills{{3, {1, 12}}, {4, {7}}};
  FillAll(sheet, fills);
  TImageScore score;
  score.SetPositions(12);
  EXPECT_EQ(Read(sheet.Page(), score), ExpectedLines(fills));
}

TEST(SheetReading, UnreadablePagesRaiseTheirMessage) {
  TBitPage dark(1700, 2200);
  dark.FillRect(0, 0, 1700, 2200, true);
  TBitPage empty;
  TTestSheet noLeft(200), noRight(200);
  noLeft.EraseLeftReference();
  noRight.EraseRightReference();
  const std::pair<const TBitPage *, const char *> cases[] = {
      {&dark, kNoTopEdgeMessage},
      {&noLeft.Page(), kNoLeftMarkMessage},
      {&noRight.Page(), kNoRightMarkMessage},
      {&empty, kNoTopEdgeMessage},
  };
  for (auto [page, message] : cases) {
    try {
      Read(*page);
      ADD_FAILURE() << "read: " << message;
    } catch (const ERecognitionError &e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}
