// The analysis of a small class worked out by hand: three questions with
// keys A, B and ?, points 1, 2 and 0.5, a penalty of 0.5 on question 2;
// students 1 (all right, 3.5), 2 (B, C, -: -0.5) and 3 (A, -, ?: 1.5).
#include "OutputFixture.h"
#include "ReportText.h"
#include "uAnalysisReport.h"

#include <cmath>

namespace {
// Students are added out of ID order, 3, 1, 2; an empty "S" entry means no penalty on that
// question.
struct TSmallClass : TExportSession {
  TSmallClass() : TExportSession(3) {
    SetKey("Q", {"A", "B", "?"});
    SetKey("P", {"1", "2", "0.5"});
    SetKey("S", {"", "0.5", ""});
    AddStudent(3, {"A", "-", "?"});
    AddStudent(1, {"A", "B", "?"});
    AddStudent(2, {"B", "C", "-"});
    // These header fields are checked in the statistics report below.
    S.TestName = "Quiz";
    S.TestID = "Q1";
    S.FormNumber = "32405";
  }
};

// Joins the text of every page so InOrder can match strings across page breaks.
std::string Report(TAnalysis &a, const TestSession &s, const TAnalysisOptions &o) {
  std::string all;
  for (const auto &page : ReportPagesText(LayoutAnalysisReport(a, s, o, 8.5, 11))) all += page;
  return all;
}
} // namespace

TEST(Analysis, SectionFilesMatchTheHandWorkedClass) {
  TSmallClass f;
  TAnalysis a(f.S);
  TTempDir dir;
  const std::string base = dir.File("Quiz");
  // A longer stale file must be replaced whole, leaving none of its extra lines.
  WriteBytes(base + "_PointValues.txt", "an older, longer file that must not survive\r\n\r\n\r\n");
  TAnalysisOptions o;
  o.Sections.Graph = false; // no chart maker here; the distribution file still follows the section switch
  o.ExportBase = base;
  // Laying out the report writes the section files under ExportBase as a side effect.
  LayoutAnalysisReport(a, f.S, o, 8.5, 11);
  // Each line is question, tab, value; questions without a penalty keep an empty field.
  EXPECT_EQ(ReadBytes(base + "_PointValues.txt"), "1\t1\r\n2\t2\r\n3\t0.5\r\n");
  EXPECT_EQ(ReadBytes(base + "_PenaltyValues.txt"), "1\t\r\n2\t0.5\r\n3\t\r\n");
  // The key "?" counts its question's double marks as correct.
  EXPECT_EQ(ReadBytes(base + "_PopNumbers.txt"), "Quest.\tCorrect\tAnswer\tA\tB\tC\tD\tE\tF\t-\t?\r\n"
                                                 "1\t2\tA\t2\t1\t0\t0\t0\t0\t0\t0\r\n"
                                                 "2\t1\tB\t0\t1\t1\t0\t0\t0\t1\t0\r\n"
                                                 "3\t2\t?\t0\t0\t0\t0\t0\t0\t1\t2\r\n");
  // Each share is a count over the 3 students at one decimal, with zero shown as plain 0%.
  EXPECT_EQ(ReadBytes(base + "_PopPercent.txt"), "Quest.\tCorrect\tAnswer\tA\tB\tC\tD\tE\tF\t-\t?\r\n"
                                                 "1\t66.7%\tA\t66.7%\t33.3%\t0%\t0%\t0%\t0%\t0%\t0%\r\n"
                                                 "2\t33.3%\tB\t0%\t33.3%\t33.3%\t0%\t0%\t0%\t33.3%\t0%\r\n"
                                                 "3\t66.7%\t?\t0%\t0%\t0%\t0%\t0%\t0%\t33.3%\t66.7%\r\n");
  EXPECT_FALSE(std::filesystem::exists(base + "_ScoreDist.txt"));
  // Called directly, WriteScoreDist writes the file the switched-off section did not; here the
  // lowest score comes first.
  a.WriteScoreDist(base);
  EXPECT_EQ(ReadBytes(base + "_ScoreDist.txt"), "Score\tQty\r\n-0.5\t1\r\n1.5\t1\r\n3.5\t1\r\n");
}

TEST(Analysis, StatisticsOfBothMethodsInTheReport) {
  TSmallClass f;
  TAnalysis a(f.S);
  // Correct 3, 0, 2: 5 / 3 -> 1.7 and 56.7 %; scores rounded 4, 0 (-0.5 to
  // even), 2: mean 2 and 57.1 % of 3.5.
  const TAnalysisStatistics biased = a.Statistics(false), unbiased = a.Statistics(true);
  EXPECT_DOUBLE_EQ(biased.AverageCorrect, 1.7);
  EXPECT_DOUBLE_EQ(biased.AveragePercentCorrect, 56.7);
  EXPECT_DOUBLE_EQ(biased.AverageScore, 2);
  EXPECT_DOUBLE_EQ(biased.AveragePercentScore, 57.1);
  // Squared deviations from the rounded means above: correct counts 3, 0, 2 from 1.7 give 1.3,
  // 1.7, 0.3, and rounded scores 4, 0, 2 from 2 give 4 + 4 + 0 = 8.
  const double sums[] = {1.3 * 1.3 + 1.7 * 1.7 + 0.3 * 0.3, 43.3 * 43.3 + 56.7 * 56.7 + 10.3 * 10.3, 8,
                         42.9 * 42.9 + 71.1 * 71.1 + 14.1 * 14.1};
  const double got[2][4] = {{biased.CorrectSD, biased.PercentCorrectSD, biased.ScoreSD, biased.ScorePercentSD},
                            {unbiased.CorrectSD, unbiased.PercentCorrectSD, unbiased.ScoreSD, unbiased.ScorePercentSD}};
  for (int k = 0; k < 4; ++k) {
    // Biased divides by N = 3 and un-biased by N - 1 = 2, so the score deviation is √(8/3) or
    // exactly 2.
    EXPECT_NEAR(got[0][k], std::sqrt(sums[k] / 3), 1e-9) << k;
    EXPECT_NEAR(got[1][k], std::sqrt(sums[k] / 2), 1e-9) << k;
  }
  TAnalysisOptions o;
  // Only the fourth section switch is on, and the text must hold the Statistics section.
  o.Sections = {false, false, false, true, false};
  o.Unbiased = false;
  const std::string text = Report(a, f.S, o);
  // Deviations print with ten significant digits, so √(8/3) shows as 1.632993162.
  EXPECT_TRUE(InOrder(text, {"Test Analysis Report", "Test Name: Quiz", "Test Date:", "Questions: 3", "Page: 1",
                             "Ttl Points: 3.5", "Form No: 32405", "Students: 3", "Test ID: Q1", "Statistics",
                             "Average Number Correct: 1.7", "Average Percent Correct: 56.7", "Average Score: 2",
                             "Average Percent Score: 57.1", "Standard Deviation Calculated with Biased (N) Method",
                             "Total Correct Std Dev: 1.247664485", "Percent Correct Std Dev: 41.61678347",
                             "Score Std Dev: 1.632993162", "Score Percent Std Dev: 48.62931215"}))
      << text;
  o.Unbiased = true;
  EXPECT_TRUE(InOrder(Report(a, f.S, o), {"Standard Deviation Calculated with Un-Biased (N-1) Method",
                                          "Total Correct Std Dev: 1.528070679", "Percent Correct Std Dev: 50.96994212",
                                          "Score Std Dev: 2", "Score Percent Std Dev: 59.55850065"}));
}

TEST(Analysis, WorkedExamplesAndDivisionsByZero) {
  // 7.5 and 8.5 both round to 8: the average score is 8.
  TExportSession two(2);
  two.SetKey("P", {"7.5", "1"});
  two.SetKey("Q", {"A", "B"});
  two.SetKey("S", {"", ""});
  two.AddStudent(1, {"A", "C"});
  two.AddStudent(2, {"A", "B"});
  EXPECT_DOUBLE_EQ(TAnalysis(two.S).Statistics(true).AverageScore, 8);

  // One student, 2 of 3 right: biased deviations 0 and 0.3 (67 against 66.7);
  // the un-biased method has nothing to divide by and shows 0.
  TExportSession one(3);
  one.SetKey("Q", {"A", "B", "C"});
  one.AddStudent(5, {"A", "B", "D"});
  TAnalysis single(one.S);
  EXPECT_EQ(AnalysisNumber(single.Statistics(false).CorrectSD), "0");
  EXPECT_EQ(AnalysisNumber(single.Statistics(false).PercentCorrectSD), "0.3");
  const TAnalysisStatistics u = single.Statistics(true);
  // All four un-biased deviations must be exactly 0, not nan.
  for (double v : {u.CorrectSD, u.PercentCorrectSD, u.ScoreSD, u.ScorePercentSD}) EXPECT_EQ(v, 0);

  // No students, and no points to score: every figure is 0, never nan or inf.
  TExportSession none(3);
  // Zero points everywhere and no students: both the means and the percent of total points have
  // nothing to divide by.
  none.SetKey("P", {"0", "0", "0"});
  TAnalysis empty(none.S);
  const TAnalysisStatistics z = empty.Statistics(true);
  for (double v :
       {z.AverageCorrect, z.AveragePercentCorrect, z.AverageScore, z.AveragePercentScore, z.CorrectSD, z.ScoreSD})
    EXPECT_EQ(v, 0);
  // A percent against zero total points also yields 0.
  EXPECT_EQ(empty.Percent(0), 0);
  // Default options, including the default section switches.
  std::string text = Report(empty, none.S, {});
  EXPECT_EQ(text.find("nan"), std::string::npos);
  EXPECT_EQ(text.find("inf"), std::string::npos);
  EXPECT_TRUE(InOrder(text, {"Students: 0", "Average Percent Score: 0", "Score Percent Std Dev: 0"}));
}

TEST(Analysis, LabelSetsHeadingsAndTheLowestPosition) {
  TExportSession f(2);
  // Two label sets share the six positions: A and F both stand for position 1, as the counts below
  // show.
  f.S.SetLabelsFromStore("ABCDEF", "FGHJKL");
  f.SetKey("Q", {"F", "G"});
  f.AddStudent(1, {"F", "G"}); // F is the first even label: position 1 even on an odd question
  f.AddStudent(2, {"A", "L"});
  TAnalysis a(f.S);
  std::vector<std::string> headings;
  for (int p = 1; p <= 6; ++p) headings.push_back(a.PositionHeading(p));
  EXPECT_EQ(headings, (std::vector<std::string>{"A/F", "B/G", "C/H", "D/J", "E/K", "F/L"}));
  // Question 1 counts F and A both at position 1; question 2 counts G at 2 and L at 6.
  EXPECT_EQ(a.Counts(0), (std::array<int, 8>{2, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(a.Counts(1), (std::array<int, 8>{0, 1, 0, 0, 0, 1, 0, 0}));
  // Both students count toward the key of question 1, the A as well as the F.
  EXPECT_EQ(a.KeyCount(0), 2);
  // Bold wherever the heading holds the key: "A/F" and "F/L" alike.
  EXPECT_TRUE(a.IsKeyColumn(0, 0) && a.IsKeyColumn(0, 5));
  EXPECT_FALSE(a.IsKeyColumn(0, 1));
}

TEST(Analysis, PenaltySectionOnlyWithANonZeroPenalty) {
  // An empty and a zero penalty both count as no penalty: only 0.25 prints the section and writes
  // its file.
  for (const std::string penalty : {"", "0", "0.25"}) {
    TExportSession f(2);
    f.SetKey("Q", {"A", "B"});
    f.SetKey("S", {penalty, "0"});
    f.AddStudent(1, {"A", "C"});
    TAnalysis a(f.S);
    TTempDir dir;
    TAnalysisOptions o;
    // Only the first switch is on; the point values print with any penalty.
    o.Sections = {true, false, false, false, false};
    o.ExportBase = dir.File("T");
    std::string text = Report(a, f.S, o);
    const bool expected = penalty == "0.25";
    EXPECT_EQ(text.find("Question Penalty Values") != std::string::npos, expected) << penalty;
    EXPECT_EQ(std::filesystem::exists(dir.File("T_PenaltyValues.txt")), expected) << penalty;
    EXPECT_TRUE(InOrder(text, {"Question Point Values", "1 2", "1 1"})) << text;
  }
}

// A trailing slash, a missing parent directory and an empty base are refused; a bare name and a
// name with spaces in an existing directory are accepted.
TEST(Analysis, ExportBaseCheck) {
  TTempDir dir;
  struct {
    std::string Base;
    bool Accepted;
  } cases[] = {{dir.File("Quiz - Analysis"), true},
               {dir.Path.string() + "/", false},
               {dir.File("missing/Quiz"), false},
               {"", false},
               {"Quiz", true}};
  for (const auto &c : cases) EXPECT_EQ(ExportBaseAccepted(c.Base), c.Accepted) << c.Base;
}
