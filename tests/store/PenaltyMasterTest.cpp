// The penalty editor's layout and changes, and the master editor's keys and
// colours.
#include "TScriptedPrompts.h"
#include "TestSession.h"
#include "uMasterEdit.h"
#include "uPenaltySetup.h"

#include <gtest/gtest.h>
#include <map>

// Cells run down columns of ten, 25 px apart, with columns 80 px apart and each edit box 32 px
// right of and 4 px above its label. Question 25 is the fifth cell of column 3, so its label is at
// (8+2*80, 14+4*25) = (168, 114) and its edit box at (200, 110).
TEST(PenaltySetup, TwentyFiveQuestionsStandInColumnsOfTenTenAndFive) {
  std::map<int, int> perColumn;
  for (int q = 1; q <= 25; ++q) ++perColumn[PenaltyCell(q).Column];
  EXPECT_EQ(perColumn, (std::map<int, int>{{1, 10}, {2, 10}, {3, 5}}));
  struct {
    int Q, LabelLeft, LabelTop, EditLeft, EditTop;
  } cases[] = {{1, 8, 14, 40, 10}, {10, 8, 239, 40, 235}, {11, 88, 14, 120, 10}, {25, 168, 114, 200, 110}};
  for (const auto &c : cases) {
    TPenaltyCell cell = PenaltyCell(c.Q);
    EXPECT_EQ(std::vector<int>({cell.LabelLeft, cell.LabelTop, cell.EditLeft, cell.EditTop}),
              std::vector<int>({c.LabelLeft, c.LabelTop, c.EditLeft, c.EditTop}))
        << c.Q;
  }
}

// PreparePenalties appends the master record when the table is empty. It writes "0" into every
// unset penalty, whether the penalty was never written or was cleared to an empty value as S3 is
// here.
TEST(PenaltySetup, PenaltiesNeverSetBecomeZeroAndSetAllTakesANumber) {
  TScriptedPrompts prompts;
  TSilentSound sound;
  TestSession s(prompts, sound);
  s.BuildSessionTables(3);
  PreparePenalties(s.kbmMaster, 3);
  ASSERT_EQ(s.kbmMaster.RecordCount(), 1) << "the master record is made when there is none";
  SetPenalty(s.kbmMaster, 2, "1.5");
  s.kbmMaster.Edit();
  s.kbmMaster.SetValue("S3", TFieldValue{});
  s.kbmMaster.Post();
  PreparePenalties(s.kbmMaster, 3);
  EXPECT_EQ(s.kbmMaster.AsString("S1") + " " + s.kbmMaster.AsString("S2") + " " + s.kbmMaster.AsString("S3"),
            "0 1.5 0");
  struct {
    const char *Text, *Stored;
  } cases[] = {{"2.5", "2.5"}, {"abc", "0"}, {"1.2.3", "0"}, {"", "0"}, {"0.250", "0.25"}};
  for (const auto &c : cases) {
    SetAllPenalties(s.kbmMaster, 3, c.Text);
    for (const char *f : {"S1", "S2", "S3"}) EXPECT_EQ(s.kbmMaster.AsString(f), c.Stored) << c.Text;
    EXPECT_EQ(s.kbmMaster.State(), TTableState::Browse) << "applied at once";
  }
  // Scoring follows at once: a wrong answer costs its penalty.
  s.kbmMaster.Edit();
  for (const char *f : {"Q1", "Q2", "Q3"}) s.kbmMaster.SetString(f, "A");
  s.kbmMaster.Post();
  // Each of the three questions is worth 2, so the total is 6. Q1 is right (+2), Q2 is wrong
  // (-0.5) and Q3's "-" costs nothing, which gives 1.5 of 6, or 25%.
  s.SetAllPoints("2");
  SetAllPenalties(s.kbmMaster, 3, "0.5");
  s.kbmData.Append();
  s.kbmData.SetInteger("IDNo", 7);
  for (auto [f, v] : {std::pair{"Q1", "A"}, {"Q2", "B"}, {"Q3", "-"}}) s.kbmData.SetString(f, v);
  s.kbmData.Post();
  EXPECT_EQ(s.ScoreLabel, "Score: 1.5/6, 25%");
}

TEST(PenaltySetup, EditorsTakeDigitsThePointAndBackspace) {
  // Only digits, the decimal point and backspace pass; signs, the comma, exponent letters, the
  // blank and other letters are refused.
  for (char c : std::string("0123456789.\b")) EXPECT_TRUE(DecimalKeyAccepted(c)) << int(c);
  for (char c : std::string("-+,eE a")) EXPECT_FALSE(DecimalKeyAccepted(c)) << c;
}

TEST(MasterEdit, AnswerKeysAreUpperCasedAndLimitedToTheLabels) {
  // The allowed set is the odd and even answer labels joined together; 'F' is in both, and 'I' is
  // in neither.
  const std::string allowed = std::string("ABCDEF") + "FGHJKL";
  struct {
    char Key;
    std::optional<char> Stored;
  } cases[] = {{'k', 'K'}, {'K', 'K'}, {'a', 'A'},   {'z', std::nullopt}, {'I', std::nullopt},
               {'-', '-'}, {'?', '?'}, {'\b', '\b'}, {' ', std::nullopt}, {'1', std::nullopt}};
  // Lower-case keys are upper-cased before the check. '-', '?' and backspace pass whatever the
  // labels are, while letters outside the labels, digits and the blank give no value.
  for (const auto &c : cases) EXPECT_EQ(MasterAnswerKey(c.Key, allowed), c.Stored) << c.Key;
  EXPECT_EQ(MasterAnswerKey('b', "abc"), 'B') << "the allowed characters are upper-cased too";
}

TEST(MasterEdit, BlankMultipleAndMissingAnswersStandOut) {
  // A cell stands out when its value, trimmed of blanks, is empty, "?" or "-"; "--" is not one of
  // these.
  for (const char *v : {"?", "-", "", " ", " - "}) EXPECT_TRUE(MasterCellHighlighted(v)) << v;
  for (const char *v : {"A", "1", "2.5", "--"}) EXPECT_FALSE(MasterCellHighlighted(v)) << v;
}
