/*
 * Tests how a session scores a student record against the master. The fixture's SetMaster,
 * SetMasterField and AddStudent fill the master and data tables, and each added or scrolled-to
 * record is rescored. That rebuilds kbmError and sets ScoreLabel for the record in view.
 * RecordScore, PossiblePoints and QuestionInGroup read the session's tables, optionally limited to
 * one question group. FormatScoreNumber and ScorePercent give the number texts that the label and
 * exports share.
 */
#include "SessionColors.h"
#include "SessionFixture.h"
#include "uScoring.h"

#include <gtest/gtest.h>

namespace {
// One kbmError row as compared: question number, value read, master value and cell colour; the
// defaulted == lets whole lists compare.
struct TError {
  int q;
  std::string val, right;
  TColor color;
  bool operator==(const TError &) const = default;
};
// Reads every kbmError row by index; QNo and dColor are stored as strings, so they are parsed
// here, the colour with stoll.
std::vector<TError> Errors(const TestSession &s) {
  std::vector<TError> out;
  for (int i = 0; i < s.kbmError.RecordCount(); ++i)
    out.push_back({std::stoi(s.kbmError.StringAt(i, "QNo")), s.kbmError.StringAt(i, "Val"),
                   s.kbmError.StringAt(i, "RghtVal"), std::stoll(s.kbmError.StringAt(i, "dColor"))});
  return out;
}
} // namespace

TEST(Scoring, ErrorListAndColours) {
  TSessionFixture f(4);
  f.SetMaster({"A", "B", "C", "D"});
  f.AddStudent(1, {"A", "B", "-", "?"});
  // "-" and "?" are both errors, each with its own colour; questions 1 and 2 match, giving 2 of 4.
  EXPECT_EQ(Errors(f.S), (std::vector<TError>{{3, "-", "C", kColorBlank}, {4, "?", "D", kColorMultiple}}));
  EXPECT_EQ(f.S.ScoreLabel, "Score: 2/4, 50%");
  // The record holds only two answers; questions 3 and 4 get empty values and count as blank
  // errors.
  f.AddStudent(2, {"A", "E"}); // first sheet only: empty questions are blank errors
  EXPECT_EQ(Errors(f.S),
            (std::vector<TError>{{2, "E", "B", kColorWrong}, {3, "", "C", kColorBlank}, {4, "", "D", kColorBlank}}));
  f.S.kbmError.Edit();
  EXPECT_THROW(f.S.kbmError.SetString("Val", "A"), std::exception); // read-only after the rebuild
  // Ends the edit opened above before the data table moves.
  f.S.kbmError.Cancel();
  f.S.kbmData.First(); // scrolling rescores the record in view
  EXPECT_EQ(f.S.ScoreLabel, "Score: 2/4, 50%");
  // Deleting student 1 brings student 2 into view, so the label shows its 1/4; deleting the last
  // record empties the error list.
  f.S.kbmData.Delete();
  EXPECT_EQ(f.S.ScoreLabel, "Score: 1/4, 25%");
  f.S.kbmData.Delete();
  EXPECT_TRUE(f.S.kbmError.IsEmpty());
  // A student cell matching the master gets the window colour, a mismatch the wrong colour. Master
  // cells " " and "?" get the blank and multiple colours.
  EXPECT_EQ(StudentCellColor("A", "A"), kColorWindow);
  EXPECT_EQ(StudentCellColor("B", "A"), kColorWrong);
  EXPECT_EQ(MasterCellColor(" "), kColorBlank);
  EXPECT_EQ(MasterCellColor("?"), kColorMultiple);
}

TEST(Scoring, LabelsForPenaltiesAndDecimals) {
  struct Case {
    const char *name;
    std::vector<std::string> student;
    std::string penaltyQ4;
    int decimals;
    double score;
    std::string label;
  } cases[] = {
      {"blank and multiple", {"A", "B", "-", "?"}, "", 1, 2, "Score: 2/4, 50%"},
      {"? carries no penalty", {"A", "B", "-", "?"}, "0.5", 1, 2, "Score: 2/4, 50%"},
      {"wrong letter carries it", {"A", "B", "-", "E"}, "0.5", 1, 1.5, "Score: 1.5/4, 37.5%"},
      {"empty value carries it", {"A", "B", "C"}, "0.5", 1, 2.5, "Score: 2.5/4, 62.5%"},
      {"negative penalty adds", {"A", "B", "-", "E"}, "-1", 1, 3, "Score: 3/4, 75%"},
      {"two decimals", {"A", "B", "C", "E"}, "", 2, 3, "Score: 3.00/4.00, 75.00%"},
      {"no floor at zero", {"F", "F", "F", "F"}, "5", 1, -5, "Score: -5/4, -125%"},
      {"case matters", {"a", "B", "C", "D"}, "", 1, 3, "Score: 3/4, 75%"},
  };
  // A fresh fixture per case keeps a penalty or decimal setting from carrying over.
  for (const auto &c : cases) {
    TSessionFixture f(4);
    f.SetMaster({"A", "B", "C", "D"});
    // S4 is question 4's penalty; an empty text means no penalty. The cases show it applies to a
    // wrong letter or an empty value but not to "?".
    f.SetMasterField("S4", c.penaltyQ4);
    f.S.SetDisplayDecimals(c.decimals);
    f.AddStudent(1, c.student);
    EXPECT_EQ(f.S.ScoreLabel, c.label) << c.name;
    EXPECT_DOUBLE_EQ(RecordScore(f.S), c.score) << c.name;
  }
}

// Decimal point values add up without binary residue, the label shows the
// score the exports print, and a score below zero by a hair is never "-0".
TEST(Scoring, DecimalPointValuesLeaveNoResidue) {
  struct Case {
    std::string penaltyQ3;
    int decimals;
    std::string label;
  } cases[] = {
      {"0.3", 1, "Score: 0/0.6, 0%"},
      {"0.3", 2, "Score: 0.00/0.60, 0.00%"},
      {"0.3001", 2, "Score: 0.00/0.60, -0.02%"},
  };
  // Points 0.1 + 0.2 for the right answers minus penalty 0.3 for the wrong third must come to
  // exactly 0 of 0.6. With 0.3001 the score is -0.0001, shown as 0.00, while the percent is
  // -0.01667, shown as -0.02.
  for (const auto &c : cases) {
    TSessionFixture f(3);
    f.SetMaster({"A", "B", "C"});
    f.SetMasterField("P1", "0.1");
    f.SetMasterField("P2", "0.2");
    f.SetMasterField("P3", "0.3");
    f.SetMasterField("S3", c.penaltyQ3);
    f.S.SetDisplayDecimals(c.decimals);
    f.AddStudent(1, {"A", "B", "D"});
    EXPECT_EQ(f.S.ScoreLabel, c.label) << c.penaltyQ3;
    const std::string exported = FormatScoreNumber(RecordScore(f.S), c.decimals);
    // The label starts with "Score: " (seven characters), so the text from index 7 must be the
    // exported score followed by "/".
    EXPECT_EQ(f.S.ScoreLabel.substr(7, exported.size() + 1), exported + "/") << c.penaltyQ3;
  }
}

TEST(Scoring, PercentAndNumberFormats) {
  struct Case {
    double score, possible;
    int decimals;
    double percent;
    std::string text;
  } cases[] = {
      {17, 19, 1, 89.5, "89.5"}, {2, 3, 1, 66.7, "66.7"}, {2, 3, 2, 66.67, "66.67"}, {1, 16, 1, 6.2, "6.2"},
      {3, 16, 1, 18.8, "18.8"},  {5, 0, 1, 0, "0"},       {2, 3, 7, 66.7, "66.7"},   {2, 3, 4, 66.6667, "66.6667"},
  };
  // Percents are rounded to the decimals, halves to the even digit: 1/16 is 6.25 and gives 6.2,
  // and 3/16 is 18.75 and gives 18.8. Zero possible gives 0, and 7 decimals gives the same as 1.
  for (const auto &c : cases) {
    double p = ScorePercent(c.score, c.possible, c.decimals);
    EXPECT_DOUBLE_EQ(p, c.percent) << c.score << "/" << c.possible;
    EXPECT_EQ(FormatScoreNumber(p, c.decimals), c.text) << c.score << "/" << c.possible;
  }
  // At one decimal a whole number prints bare and 17.25 keeps both digits; two decimals pad to
  // 17.00.
  EXPECT_EQ(FormatScoreNumber(17, 1), "17");
  EXPECT_EQ(FormatScoreNumber(17.25, 1), "17.25");
  EXPECT_EQ(FormatScoreNumber(17, 2), "17.00");
  TSessionFixture f(3);
  // All points 0 make possible 0, and the percent must come out 0 rather than a division result.
  f.S.SetAllPoints("0");
  f.SetMaster({"A", "B", "C"});
  f.AddStudent(1, {"A", "B", "C"});
  EXPECT_EQ(f.S.ScoreLabel, "Score: 0/0, 0%");
}

TEST(Scoring, GroupsRestrictPointsAndPenalties) {
  TSessionFixture f(4);
  f.SetMaster({"A", "B", "C", "D"});
  f.SetMasterField("P1", "2");
  f.SetMasterField("P3", "3");
  f.SetMasterField("S2", "1");
  f.SetMasterField("S3", "0.5");
  f.S.kbmQGroups.First();
  // Rows are edited in table order, taken here as questions 1..4, putting questions 1 and 3 in
  // group 2.
  for (int q = 1; q <= 4; ++q, f.S.kbmQGroups.Next()) {
    f.S.kbmQGroups.Edit();
    f.S.kbmQGroups.SetString("QGroups", q % 2 ? "(1,2)" : "(1)");
    f.S.kbmQGroups.Post();
  }
  f.AddStudent(1, {"A", "E", "E", "D"});
  EXPECT_TRUE(QuestionInGroup(f.S, 3, 2));
  EXPECT_FALSE(QuestionInGroup(f.S, 2, 2));
  EXPECT_TRUE(QuestionInGroup(f.S, 2, 1));
  EXPECT_FALSE(QuestionInGroup(f.S, 1, 12)); // "(1,2)" does not hold group 12... nor 2 inside 12
  // Group 2 is questions 1 and 3: 2 + 3 = 5 possible. Group 1 is all four: 2 + 1 + 3 + 1 = 7.
  EXPECT_DOUBLE_EQ(PossiblePoints(f.S, 2), 5);
  EXPECT_DOUBLE_EQ(PossiblePoints(f.S, 1), 7);
  EXPECT_DOUBLE_EQ(RecordScore(f.S, 2), 2 - 0.5); // question 2's penalty is outside group 2
  // 2 for question 1 and 1 for question 4, minus penalty 1 for question 2 and 0.5 for question 3.
  EXPECT_DOUBLE_EQ(RecordScore(f.S), 2 + 1 - 1 - 0.5);
}

// The group lists as stored rows may hold them: out of question order, a
// question twice, numbers with blanks or zeros, an unclosed list, questions
// past the relevant ones. Sums go over the group's questions in question
// order, and a changed row counts at once.
TEST(Scoring, GroupListsAreReadInTableOrderAndAsWritten) {
  TSessionFixture f(5);
  f.SetMaster({"A", "B", "C", "D", "E"});
  // Question q is worth q points, so every sum below names its questions.
  for (int q = 1; q <= 5; ++q) f.SetMasterField("P" + std::to_string(q), std::to_string(q));
  const std::pair<int, const char *> rows[] = {
      {1, "(1,2,30)"}, {3, "(1,3)"},      {2, "(1,2,3)"}, // out of reach behind question 3
      {3, "(1,4)"},    {4, "(1, 5,05,6"}, {5, "(1,2)(,7)"}, {9, "(1,2)"}};
  TMemTable &t = f.S.kbmQGroups;
  t.EmptyTable();
  for (const auto &[q, groups] : rows) {
    t.Append();
    t.SetInteger("QQuestionNo", q);
    t.SetString("QGroups", groups);
    t.Post();
  }
  const struct {
    int Group;
    const char *Questions; // of 1..9, in group or not
  } cases[] = {{1, "111111111"}, {2, "100010001"}, {3, "001000000"},  {4, "001000000"}, {5, "000000000"},
               {6, "000000000"}, {7, "000010000"}, {30, "100000000"}, {12, "000000000"}};
  for (const auto &c : cases)
    for (int q = 1; q <= 9; ++q)
      EXPECT_EQ(QuestionInGroup(f.S, q, c.Group), c.Questions[q - 1] == '1')
          << "group " << c.Group << ", question " << q;
  f.AddStudent(1, {"A", "B", "C", "X", "E"});
  // Group 2 holds questions 1, 5 and 9, but only five questions are scored.
  EXPECT_DOUBLE_EQ(PossiblePoints(f.S, 2), 1 + 5); // question 9 is not relevant
  // Group 4 is only question 3, answered right: 3 points.
  EXPECT_DOUBLE_EQ(RecordScore(f.S, 4), 3);
  EXPECT_DOUBLE_EQ(PossiblePoints(f.S, 5), 0);

  t.MoveTo(4); // question 4's row
  t.Edit();
  t.SetString("QGroups", "(1,5)");
  t.Post();
  // The edit counts at once: question 4 (4 points) joins group 5, and its wrong "X" with no
  // penalty scores 0.
  EXPECT_TRUE(QuestionInGroup(f.S, 4, 5));
  EXPECT_DOUBLE_EQ(PossiblePoints(f.S, 5), 4);
  EXPECT_DOUBLE_EQ(RecordScore(f.S, 5), 0);
  // Default groups replace the stored lists, so the earlier memberships of group 2 are gone.
  f.S.FillDefaultGroups();
  EXPECT_FALSE(QuestionInGroup(f.S, 1, 2));
  EXPECT_DOUBLE_EQ(PossiblePoints(f.S, 2), 0);
}
