// Each doubt rule on a drawn sheet: pencil marks on the first question (or
// the ID), read by the recogniser and judged from what it measured.
#include "AcquisitionFixture.h"
#include "PencilMarks.h"
#include "uDoubtRules.h"
#include "uSheetPipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct TPlaced {
  int Bubble; // 0..5 for A..F of question 1, or the value 0..9 of ID digit 2
  TPencilMark Mark;
};

struct TSheetCase {
  const char *What;
  bool OnId; // the marks are digit 2's, else question 1's
  std::vector<TPlaced> Marks;
  const char *Reason; // "" for no doubt
  int Likely;         // a window, kNoMark or kSeveralMarks
};

const TSheetCase kCases[] = {
    {"solid answer", false, {{2, {}}}, "", 2},
    {"clear blank", false, {}, "", kNoMark},
    {"clear double", false, {{0, {}}, {3, {}}}, "", kSeveralMarks},
    {"light pencil read blank", false, {{2, {TMarkKind::Shaded, 0.16, 11}}}, "light", 2},
    {"small dot read blank", false, {{4, {TMarkKind::Dot, 0.03}}}, "light", 4},
    {"smudge read as an answer", false, {{1, {TMarkKind::Shaded, 0.26, 12}}}, "faint", 1},
    {"thin slash just over", false, {{5, {TMarkKind::Slash, 0.018}}}, "faint", 5},
    {"answer beside an erasure", false, {{3, {}}, {0, {TMarkKind::Shaded, 0.27, 13}}}, "erased", 3},
    {"partial fill beside a light mark",
     false,
     {{1, {TMarkKind::Partial, 0.3}}, {4, {TMarkKind::Shaded, 0.18, 14}}},
     "close",
     -99},
    {"thick tick", false, {{2, {TMarkKind::Tick, 0.03}}}, "", 2},
    {"ID digit left blank", true, {}, "id", kNoMark},
    {"ID digit doubled", true, {{0, {}}, {6, {}}}, "id", kSeveralMarks},
    {"ID digit in light pencil", true, {{7, {TMarkKind::Shaded, 0.17, 15}}}, "light", 7},
    {"ID digit beside an erasure", true, {{7, {}}, {2, {TMarkKind::Shaded, 0.27, 16}}}, "erased", 7},
};

class DoubtOnSheet : public ::testing::TestWithParam<std::tuple<TSheetCase, int>> {};
} // namespace

TEST_P(DoubtOnSheet, RuleFollowsTheMarks) {
  const auto &[c, dpi] = GetParam();
  TTestSheet sheet(dpi);
  // ID 1?34: digits 1, 3 and 4 solid; digit 2 as the case draws it.
  sheet.Fill(1, 4), sheet.Fill(5, 6), sheet.Fill(7, 7);
  if (!c.OnId) sheet.Fill(3, 5);
  for (const TPlaced &m : c.Marks) {
    if (c.OnId)
      Pencil(sheet, 3 + (m.Bubble >= 5), 3 + m.Bubble % 5, m.Mark);
    else
      Pencil(sheet, 9, 2 + m.Bubble, m.Mark);
  }
  const TSheetReadout read = RecogniseRows(sheet.Page(), TSheetReading{});
  const TSheetCalls calls = JudgeSheet(read.Rows, read.Darks, 4, 22, TDoubtRules{});
  const TMarkCall &call = c.OnId ? calls.Digits[1] : calls.Questions[0];
  EXPECT_EQ(call.Reason, c.Reason) << c.What;
  if (c.Likely != -99) EXPECT_EQ(call.Likely, c.Likely) << c.What;
  for (size_t k = c.OnId ? 0 : 1; k < calls.Questions.size(); ++k)
    EXPECT_FALSE(calls.Questions[k].Doubtful()) << "question " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(Marks, DoubtOnSheet,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(200, 300)));

namespace {
struct TDoubtNaming : TAcquisitionFixture {
  // Student `id` with the key's answers, question 3 in light pencil only.
  static TBitPage LightSheet(const std::string &id) {
    TSheetRows rows(4);
    rows.Id(id);
    for (int q = 1; q <= 10; ++q)
      if (q != 3) rows.Mark(q, kKey[q - 1]);
    TTestSheet sheet(200);
    for (int r = 0; r < TTestSheet::kRows; ++r)
      for (char c : rows.Rows[r]) sheet.Fill(r + 1, c - 'A' + 1);
    Pencil(sheet, 8 + 3, 2 + kKey[2] - 1, {TMarkKind::Shaded, 0.12, 5});
    return sheet.Page();
  }
};
} // namespace

TEST_F(TDoubtNaming, DoubtsNameTheFileAndPageAsTheRunDoes) {
  WriteTiff(Dir / "class.tif", {StudentSheet("1001", kKey), LightSheet("1002")});
  WriteTiff(Dir / "one.tif", {LightSheet("1003")});
  TScoreRun run(S, false);
  run.ScoreFile(Dir / "class.tif");
  run.ScoreFile(Dir / "one.tif");
  ASSERT_EQ(S.Doubts.size(), 2u);
  EXPECT_EQ(S.Doubts[0].File, Dir / "class.tif");
  EXPECT_EQ(S.Doubts[0].Page, 2);
  EXPECT_EQ(S.Doubts[0].PageFile, Dir / "class002.TIF");
  EXPECT_EQ(S.Doubts[0].StudentId, 1002);
  EXPECT_EQ(S.Doubts[0].Question, 3);
  EXPECT_EQ(S.Doubts[0].Likely, "C");
  EXPECT_EQ(S.Doubts[1].File, Dir / "one.tif");
  EXPECT_EQ(S.Doubts[1].Page, 1);
  EXPECT_EQ(S.Doubts[1].PageFile, Dir / "one.tif");
  ASSERT_TRUE(S.LocateStudent(1002));
  EXPECT_EQ(S.kbmData.AsString("Q3"), "-"); // read as it always was
}
