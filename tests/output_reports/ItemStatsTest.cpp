// Item statistics of small classes worked by hand, their empty figures, the
// tab-separated file and the report section.
#include "OutputFixture.h"
#include "ReportText.h"
#include "uAnalysisReport.h"
#include "uItemResponses.h"
#include "uItemStatsFile.h"
#include "uMiskeyCheck.h"

#include <cmath>

namespace {
// Points 2, 1 and 1, a penalty of 0.5 on question 2; keys A, B, C.
//   ID 2: A C C   x = 2 -0.5 1   T = 2.5
//   ID 4: A ? C   x = 2  0   1   T = 3
//   ID 5: A B C   x = 2  1   1   T = 4
//   ID 7: C - D   x = 0  0   0   T = 0
//   ID 9: B A -   x = 0 -0.5 0   T = -0.5
// Groups of floor(0.27 × 5 + 0.5) = 1 student.
struct TPenaltyClass : TExportSession {
  TPenaltyClass() : TExportSession(3) {
    SetKey("Q", {"A", "B", "C"});
    SetKey("P", {"2", "1", "1"});
    SetKey("S", {"", "0.5", ""});
    AddStudent(5, {"A", "B", "C"});
    AddStudent(2, {"A", "C", "C"});
    AddStudent(9, {"B", "A", "-"});
    AddStudent(4, {"A", "?", "C"});
    AddStudent(7, {"C", "-", "D"});
  }
};

// Every question worth 1 without penalty: alpha is KR-20.
//   ID 1: A B C D   T = 4      p = 1, 0.75, 0.5, 0.25
//   ID 2: A B C A   T = 3
//   ID 3: A B D ?   T = 2
//   ID 4: A - A B   T = 1
struct TOnePointClass : TExportSession {
  TOnePointClass() : TExportSession(4) {
    SetKey("Q", {"A", "B", "C", "D"});
    AddStudent(1, {"A", "B", "C", "D"});
    AddStudent(2, {"A", "B", "C", "A"});
    AddStudent(3, {"A", "B", "D", "?"});
    AddStudent(4, {"A", "-", "A", "B"});
  }
};

void ExpectFigure(const TStatValue &got, std::optional<double> want, const std::string &what) {
  ASSERT_EQ(got.has_value(), want.has_value()) << what;
  if (want) EXPECT_NEAR(*got, *want, 1e-9) << what;
}

std::string Report(TAnalysis &a, const TestSession &s, const TAnalysisOptions &o) {
  std::string all;
  for (const auto &page : ReportPagesText(LayoutAnalysisReport(a, s, o, 8.5, 11))) all += page;
  return all;
}
} // namespace

TEST(ItemStats, HandWorkedClassWithPenaltyAndTwoPointQuestion) {
  TPenaltyClass f;
  const TItemStatistics st = SessionItemStatistics(f.S);
  ASSERT_EQ(st.Items.size(), 3u);
  // Question 1: x = 2 2 2 0 0 in ID order 2 4 5 7 9 → mean 1.2 of 2 points; squares
  // 3 × 0.64 + 2 × 1.44 = 4.8, SD √1.2. Rest 0.5 1 2 0 -0.5 (mean 0.6, squares
  // 3.7), cross products 3.4: r = 3.4 / √(4.8 × 3.7). Upper group ID 5 (right),
  // lower ID 9 (wrong). Question 2: x sums to 0; the rest scores tie at 3 (IDs 2, 4, 5)
  // and at 0 (IDs 7, 9): the lower IDs 2 (C) and 7 (blank) form the groups, both
  // wrong, and the upper group's C outnumbers the key B.
  struct {
    std::optional<double> Facility, SD, Discrimination, PointBiserial, UpperLower, Efficiency, AlphaIfDeleted;
    std::string Flags;
  } want[] = {
      {0.6, std::sqrt(1.2), 3.4 / std::sqrt(4.8 * 3.7), 0.9568580574, 1, 1, 0.5405405405, ""},
      {0, 0.6123724357, 0.3726779962, 0.6262242911, 0, 0.5, 0.8888888889, "miskey,hard"},
      {0.6, std::sqrt(0.3), 0.9189001633, 0.9568580574, 1, 1, 0.4819277108, ""},
  };
  for (int q = 0; q < 3; ++q) {
    const TItemStat &i = st.Items[q];
    const std::string at = " of question " + std::to_string(q + 1);
    EXPECT_EQ(i.Question, q + 1);
    ExpectFigure(i.Facility, want[q].Facility, "facility" + at);
    ExpectFigure(i.SD, want[q].SD, "SD" + at);
    ExpectFigure(i.Discrimination, want[q].Discrimination, "discrimination" + at);
    ExpectFigure(i.PointBiserial, want[q].PointBiserial, "point-biserial" + at);
    ExpectFigure(i.UpperLower, want[q].UpperLower, "upper-lower" + at);
    ExpectFigure(i.Efficiency, want[q].Efficiency, "efficiency" + at);
    ExpectFigure(i.AlphaIfDeleted, want[q].AlphaIfDeleted, "alpha without" + at);
    EXPECT_EQ(FlagsText(i), want[q].Flags) << at;
  }
  // Question 2's choices: A (ID 9), B (5), C (2), blank (7), double mark (4),
  // each a fifth, with the mean of the other questions' points.
  const TItemStat &q2 = st.Items[1];
  const std::array<double, 8> shares{0.2, 0.2, 0.2, 0, 0, 0, 0.2, 0.2};
  const std::array<std::optional<double>, 8> rests{0, 3, 3, {}, {}, {}, 0, 3};
  for (int c = 0; c < 8; ++c) {
    ExpectFigure(q2.Share[c], shares[c], "share " + std::to_string(c));
    ExpectFigure(q2.MeanRest[c], rests[c], "mean rest " + std::to_string(c));
  }
  // Totals 2.5 3 4 0 -0.5: mean 1.8, squares 15.3.
  const TTestStat &t = st.Test;
  EXPECT_EQ(t.Students, 5);
  EXPECT_EQ(t.Questions, 3);
  ExpectFigure(t.Mean, 1.8, "mean");
  ExpectFigure(t.SD, std::sqrt(15.3 / 4), "SD");
  ExpectFigure(t.Median, 2.5, "median");
  ExpectFigure(t.Min, -0.5, "min");
  ExpectFigure(t.Max, 4, "max");
  ExpectFigure(t.Skewness, -0.2940867931, "skewness");
  ExpectFigure(t.Kurtosis, -2.5131359733, "kurtosis");
  // Item squares 4.8 + 1.5 + 1.2 = 7.5: alpha = 3/2 × (1 − 7.5 / 15.3).
  ExpectFigure(t.Alpha, 1.5 * (1 - 7.5 / 15.3), "alpha");
  ExpectFigure(t.SEM, std::sqrt(15.3 / 4) * std::sqrt(1 - 1.5 * (1 - 7.5 / 15.3)), "SEM");
  EXPECT_EQ(MiskeyedQuestions(f.S), std::vector<int>{2});
  EXPECT_EQ(MiskeyCheckText({2}), "Check the key of question 2");
  EXPECT_EQ(MiskeyCheckText({4, 9}), "Check the key of questions 4, 9");
  EXPECT_EQ(MiskeyCheckText({}), "");
}

TEST(ItemStats, KR20ShapeAndTheFileOfOnePointQuestions) {
  TOnePointClass f;
  const TItemStatistics st = SessionItemStatistics(f.S);
  // KR-20: Σpq = 0 + 0.1875 + 0.25 + 0.1875 = 0.625, totals 4 3 2 1 with
  // variance 1.25 over N: 4/3 × (1 − 0.625 / 1.25) = 2/3.
  ExpectFigure(st.Test.Alpha, 2.0 / 3, "alpha");
  ExpectFigure(st.Test.SEM, std::sqrt(5.0 / 3) * std::sqrt(1.0 / 3), "SEM");
  // Symmetric totals; k4 = 16 × (5 × 2.5625 − 9 × 1.5625) / 6 = −10/3 over k2² = 25/9.
  ExpectFigure(st.Test.Skewness, 0, "skewness");
  ExpectFigure(st.Test.Kurtosis, -1.2, "kurtosis");
  // Everybody right on question 1: no variance, so no correlation at all.
  const TItemStat &q1 = st.Items[0];
  EXPECT_FALSE(q1.Discrimination || q1.PointBiserial || q1.Efficiency);
  EXPECT_EQ(FlagsText(q1), "easy");

  TTempDir dir;
  WriteItemStatsFile(dir.File("stats.txt"), st);
  EXPECT_EQ(ReadBytes(dir.File("stats.txt")),
            "Question\tKey\tFacility\tSD\tDiscrimination\tPointBiserial\tUpperLower\tEfficiency\t"
            "Pos1\tPos2\tPos3\tPos4\tPos5\tPos6\tBlank\tAmbiguous\tFlags\r\n"
            "1\tA\t1\t0\t\t\t0\t\t1\t0\t0\t0\t0\t0\t0\t0\teasy\r\n"
            "2\tB\t0.75\t0.5\t0.5222329679\t0.7745966692\t0\t1\t0\t0.75\t0\t0\t0\t0\t0.25\t0\t\r\n"
            "3\tC\t0.5\t0.5773502692\t0.7071067812\t0.894427191\t1\t1\t0.25\t0\t0.5\t0.25\t0\t0\t0\t0\t\r\n"
            "4\tD\t0.25\t0.5\t0.5222329679\t0.7745966692\t1\t1\t0.25\t0.25\t0\t0.25\t0\t0\t0\t0.25\t\r\n"
            "\r\n"
            "Students\t4\r\nQuestions\t4\r\nMean\t2.5\r\nSD\t1.290994449\r\nMedian\t2.5\r\nMin\t1\r\nMax\t4\r\n"
            "Skewness\t0\r\nKurtosis\t-1.2\r\nAlpha\t0.6666666667\r\nSEM\t0.7453559925\r\n");
}

TEST(ItemStats, TooFewStudentsOrNoPointsLeaveFiguresEmpty) {
  struct {
    std::vector<std::vector<std::string>> Answers;
    bool Facility, SD, UpperLower, Skewness, Kurtosis;
  } cases[] = {
      {{}, false, false, false, false, false},
      {{{"A", "B"}}, true, false, false, false, false},
      {{{"A", "B"}, {"C", "B"}}, true, true, true, false, false},
      {{{"A", "B"}, {"C", "B"}, {"A", "C"}}, true, true, true, true, false},
      {{{"A", "B"}, {"C", "B"}, {"A", "C"}, {"C", "C"}}, true, true, true, true, true},
  };
  for (const auto &c : cases) {
    TExportSession f(2);
    f.SetKey("Q", {"A", "B"});
    for (size_t i = 0; i < c.Answers.size(); ++i) f.AddStudent(int64_t(i + 1), c.Answers[i]);
    const TItemStatistics st = SessionItemStatistics(f.S);
    const size_t n = c.Answers.size();
    EXPECT_EQ(st.Items[0].Facility.has_value(), c.Facility) << n;
    EXPECT_EQ(st.Items[0].SD.has_value(), c.SD) << n;
    EXPECT_EQ(st.Items[0].UpperLower.has_value(), c.UpperLower) << n;
    EXPECT_EQ(st.Test.Skewness.has_value(), c.Skewness) << n;
    EXPECT_EQ(st.Test.Kurtosis.has_value(), c.Kurtosis) << n;
    EXPECT_EQ(st.Test.Mean.has_value(), n > 0) << n;
    for (const auto &line : ItemStatsLines(st)) {
      EXPECT_EQ(line.find("NAN"), std::string::npos) << line;
      EXPECT_EQ(line.find("INF"), std::string::npos) << line;
    }
  }
  // A question worth nothing has no facility; the same totals for everybody
  // give no reliability and no correlations.
  TExportSession f(2);
  f.SetKey("Q", {"A", "B"});
  f.SetKey("P", {"0", "1"});
  f.AddStudent(1, {"A", "B"});
  f.AddStudent(2, {"C", "B"});
  const TItemStatistics st = SessionItemStatistics(f.S);
  EXPECT_FALSE(st.Items[0].Facility);
  EXPECT_FALSE(st.Test.Alpha || st.Test.SEM || st.Test.Skewness || st.Items[1].Discrimination);
  EXPECT_EQ(FlagsText(st.Items[1]), "easy");

  // 0.1 + 0.2 and 0.3 are the same score in decimals, whatever binary
  // residue the sum carries: no spread of totals, so no reliability.
  TExportSession d(3);
  d.SetKey("Q", {"A", "B", "C"});
  d.SetKey("P", {"0.1", "0.2", "0.3"});
  d.AddStudent(1, {"A", "B", "D"});
  d.AddStudent(2, {"D", "D", "C"});
  const TItemStatistics ds = SessionItemStatistics(d.S);
  ExpectFigure(ds.Test.SD, 0, "SD of equal decimal scores");
  EXPECT_FALSE(ds.Test.Alpha || ds.Test.Skewness);
}

TEST(ItemStats, ReportSectionAndItsExportFile) {
  TPenaltyClass f;
  TAnalysis a(f.S);
  TTempDir dir;
  TAnalysisOptions o;
  o.Sections = {false, false, false, false, false, true};
  o.ExportBase = dir.File("Quiz");
  const std::string text = Report(a, f.S, o);
  EXPECT_TRUE(
      InOrder(text, {"Test Analysis Report", "Item Statistics", "Question Key Facility SD Discrim.",
                     "1 A 0.6 1.095 0.807 0.957 1 1 0.541", "2 B 0 0.612 0.373 0.626 0 0.5 0.889 miskey,hard",
                     "Answer Choices", "Question A B C D E F - ?", "2 20% (0) 20% (3) 20% (3) 0% 0% 0% 20% (0) 20% (3)",
                     "Test Summary", "Students: 5", "Questions: 3", "Mean Score: 1.8", "Median Score: 2.5",
                     "Lowest Score: -0.5", "Highest Score: 4", "Reliability (Alpha): 0.7647058824"}))
      << text;
  std::string lines;
  for (const auto &line : ItemStatsLines(a.ItemStatistics())) lines += line + "\r\n";
  EXPECT_EQ(ReadBytes(dir.File("Quiz_ItemStats.txt")), lines);
  // Switched off, the section neither prints nor writes its file.
  std::filesystem::remove(dir.File("Quiz_ItemStats.txt"));
  o.Sections = {true, false, false, false, false, false};
  EXPECT_EQ(Report(a, f.S, o).find("Item Statistics"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.File("Quiz_ItemStats.txt")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("Quiz_PointValues.txt")));
}
