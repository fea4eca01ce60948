// The summary and student reports of the exports' scored class, read back
// from PDF: five questions with points 1, 2, 1.5, 1, 1 and penalties 0.5 on
// question 2 and 0.25 on question 5; groups Overall, Spare (no questions)
// and Part A (questions 1 and 3); four students entered out of ID order.
#include "OutputFixture.h"
#include "ReportText.h"
#include "ReportTextRuns.h"
#include "uScoreReports.h"

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace {
// The exports fixture's shared class, plus a test name and date that the reports print in their
// headers.
struct TClass : TExportSession {
  TClass() {
    BuildClass(*this);
    S.TestName = "Unit 3";
    S.Date = "2026-12-16";
  }
};

// Lays the report out on 8.5 by 11 paper and reads each page back as squeezed text.
std::vector<std::string> Summary(TestSession &s, const TScoreReportOptions &o = {}) {
  return ReportPagesText(LayoutSummaryReport(s, o, 8.5, 11));
}
std::vector<std::string> Students(TestSession &s, const TScoreReportOptions &o = {}) {
  return ReportPagesText(LayoutStudentReports(s, o, 8.5, 11));
}
} // namespace

TEST(SummaryReport, StudentsInIdOrderPerGroupWithRoundedGroupMeans) {
  TClass f;
  // Each group lists every student, even Spare with no questions, where each score and the total
  // show 0 and 0%.
  auto pages = Summary(f.S);
  ASSERT_EQ(pages.size(), 1u);
  const std::string &p = pages[0];
  // Ttl Points is the sum of the five point values: 1 + 2 + 1.5 + 1 + 1 = 6.5.
  EXPECT_TRUE(InOrder(p, {"Test Summary Report", "Test Name: Unit 3", "Questions: 5", "Page: 1", "Ttl Points: 6.5"}))
      << p;
  // Means: (6.5 + 4.5 + 0.25 + 5.5) / 4 = 4.1875 -> 4.2 and 4.2 / 6.5 -> 64.6 %;
  // Part A (2.5 + 1.5 + 1 + 2.5) / 4 = 1.875 -> 1.9 and 76 %.
  EXPECT_TRUE(
      InOrder(p, {"Overall Group", "ID Name Score Pct", "00123 Ann Archer 6.5 100%", "04567 Bo \"Bee\" Brown 4.5 69.2%",
                  "98765 0.25 3.8%", "12345 Cy, Carter 5.5 84.6%", "Group Total 4.2 64.6%", "Sub Group: Spare",
                  "00123 Ann Archer 0 0%", "Group Total 0 0%", "Sub Group: Part A", "00123 Ann Archer 2.5 100%",
                  "04567 Bo \"Bee\" Brown 1.5 60%", "98765 1 40%", "12345 Cy, Carter 2.5 100%", "Group Total 1.9 76%"}))
      << p;
}

TEST(SummaryReport, OverallLeftOutLeadingZerosAndHalfEvenMeans) {
  TClass f;
  TScoreReportOptions o;
  o.Overall = false;
  // Without leading zeros, IDs print without their padding: 00123 as 123.
  o.LeadingZeros = false;
  const std::string p = Summary(f.S, o)[0];
  EXPECT_EQ(p.find("Overall Group"), std::string::npos);
  EXPECT_TRUE(InOrder(p, {"Sub Group: Spare", "123 Ann Archer 0 0%", "Sub Group: Part A", "4567 Bo"})) << p;

  // Scores 0.5 and 0: the mean 0.25 rounds half to even, to 0.2.
  TExportSession two(2);
  // The points 0.5 and 1 make 1.5. Student 1 scores 0.5 on question 1 and student 2 scores
  // nothing. The percent comes from the rounded mean: 0.2 / 1.5 = 13.3%.
  two.SetKey("Q", {"A", "B"});
  two.SetKey("P", {"0.5", "1"});
  two.AddStudent(1, {"A", "C"});
  two.AddStudent(2, {"C", "C"});
  EXPECT_TRUE(InOrder(Summary(two.S)[0], {"Group Total 0.2 13.3%"})) << Summary(two.S)[0];

  // No students: the totals show 0.
  TExportSession none;
  // With no students, the Overall group still prints, with totals of 0 and 0%.
  EXPECT_TRUE(InOrder(Summary(none.S)[0], {"Overall Group", "Group Total 0 0%"}));
}

TEST(StudentReports, OnePagePerStudentWithMarksPenaltiesAndTotals) {
  TClass f;
  auto pages = Students(f.S);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_TRUE(InOrder(pages[0], {"Student Score Report", "Student: 00123 - Ann Archer", "Score: 6.5/6.5 100%"}));
  EXPECT_TRUE(InOrder(pages[1], {"Student: 04567 - Bo \"Bee\" Brown", "Score: 4.5/6.5 69.2%"}));
  EXPECT_TRUE(InOrder(pages[3], {"Student: 12345 - Cy, Carter", "Score: 5.5/6.5 84.6%"}));
  // Student 98765 gets 1 point on question 1, -0.5 for the wrong answer on question 2 and -0.25 on
  // question 5: 1 - 0.5 - 0.25 = 0.25 of 6.5, or 3.8%. Part A holds 1 of 2.5, which is 40%.
  const std::string &p = pages[2];
  // A wrong answer with a penalty costs it; a blank or double mark never
  // does; an unread answer does.
  EXPECT_TRUE(
      InOrder(p, {"Student: 98765 -", "Score: 0.25/6.5 3.8%", "Test: Unit 3", "Overall Group", "Q A Pt", "1 A 1",
                  "2 C X - B -0.5", "3 - X - C 0", "4 ? X - D 0", "5 X - E -0.25", "Ttl-> 3.8% 6.5 0.25",
                  "Sub Group: Spare", "Ttl-> 0% 0 0", "Sub Group: Part A", "1 A 1", "3 - X - C 0", "Ttl-> 40% 2.5 1"}))
      << p;
}

TEST(StudentReports, CorrectAnswersAndOverallSwitchedOff) {
  TClass f;
  TScoreReportOptions o;
  o.CorrectAnswers = false;
  o.Overall = false;
  // Index 2 is still student 98765. Without correct answers, blank question 3 shows as "3 - X 0",
  // with nothing after the X.
  const std::string p = Students(f.S, o)[2];
  EXPECT_EQ(p.find("X - "), std::string::npos);
  EXPECT_EQ(p.find("Overall Group"), std::string::npos);
  EXPECT_TRUE(InOrder(p, {"Sub Group: Spare", "Ttl-> 0% 0 0", "Sub Group: Part A", "3 - X 0", "Ttl-> 40% 2.5 1"})) << p;
}

TEST(StudentReports, SingleStudentAndAHeaderOnEveryPageOfALongTest) {
  // With 300 questions each student takes two pages. Pages follow ID order, so 0003, added second,
  // comes first, and each page repeats the student header.
  TExportSession f(300, "33004");
  f.SetKey("Q", std::vector<std::string>(300, "A"));
  f.AddStudent(7, std::vector<std::string>(300, "A"));
  f.AddStudent(3, std::vector<std::string>(300, "B"));
  auto pages = Students(f.S);
  ASSERT_EQ(pages.size(), 4u);
  for (int i : {0, 1}) EXPECT_TRUE(InOrder(pages[i], {"Student: 0003 -", "Score: 0/300 0%"})) << i;
  for (int i : {2, 3}) EXPECT_TRUE(InOrder(pages[i], {"Student: 0007 -", "Score: 300/300 100%"})) << i;
  EXPECT_TRUE(InOrder(pages[1], {"300 B X - A 0", "Ttl-> 0% 300 0"}));

  TScoreReportOptions single;
  single.SingleStudent = true;
  // SingleStudent reports only the student the session is on, here 7, so there are two pages.
  f.S.LocateStudent(7);
  auto one = Students(f.S, single);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_TRUE(InOrder(one[1], {"Student: 0007 -", "Ttl-> 100% 300 300"}));
}

TEST(StudentReports, LongGroupTitlesSplitOverTwoLines) {
  TClass f;
  const std::string desc = "Reading comprehension of the second passage";
  // Gives the last group a long description. Its title must then be split into two runs on the
  // page that join back into the full title.
  f.S.kbmGroups.Last();
  f.S.kbmGroups.Edit();
  f.S.kbmGroups.SetString("GGroupDesc", desc);
  f.S.kbmGroups.Post();
  TReportDoc doc = LayoutStudentReports(f.S, {}, 8.5, 11);
  std::vector<std::string> texts;
  for (const auto &run : PageTextRuns(doc.Pages()[0])) texts.push_back(run.Text);
  // rfind with position 0 returns 0 only when the run starts with the prefix.
  auto first = std::find_if(texts.begin(), texts.end(), [](auto &t) { return t.rfind("Sub Group: Read", 0) == 0; });
  ASSERT_NE(first, texts.end());
  ASSERT_NE(first + 1, texts.end());
  EXPECT_LT(first->size(), ("Sub Group: " + desc).size());
  EXPECT_EQ(*first + *(first + 1), "Sub Group: " + desc);
}

TEST(ScoreReports, PictureInTheCornerOnlyWhenItLoads) {
  TClass f;
  QTemporaryDir dir;
  // The picture's extension is upper case, and below its path is padded with spaces; both must
  // still be accepted.
  const std::string bmp = dir.filePath("logo.BMP").toStdString(), bad = dir.filePath("bad.bmp").toStdString();
  QImage image(30, 15, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(bmp), "BMP"));
  WriteBytes(bad, "not a picture");
  // Collects the picture items from the summary's first page for one ImageFile setting.
  auto pictures = [&](const std::string &file) {
    TScoreReportOptions o;
    o.ImageFile = file;
    std::vector<TPictureItem> found;
    const TReportDoc doc = LayoutSummaryReport(f.S, o, 8.5, 11);
    for (const auto &item : doc.Pages()[0].Items())
      if (auto *p = std::get_if<TPictureItem>(&item)) found.push_back(*p);
    return found;
  };
  auto with = pictures("  " + bmp + " ");
  ASSERT_EQ(with.size(), 2u); // the picture, then the logo
  // The picture takes the top right corner, 6.5 to 8.0 across and 0.25 to 1.0 down; the logo stays
  // at the top left.
  EXPECT_EQ(std::vector<double>({with[0].X1, with[0].Y1, with[0].X2, with[0].Y2}),
            std::vector<double>({6.5, 0.25, 8.0, 1.0}));
  EXPECT_EQ(std::vector<double>({with[1].X1, with[1].Y1, with[1].X2, with[1].Y2}),
            std::vector<double>({0.5, 0.25, 1.57, 1.0}));
  // A file that is not a picture, two names with no file behind them and an empty name all leave
  // only the logo.
  for (const std::string &none : {bad, dir.filePath("missing.bmp").toStdString(), bmp + ".png", std::string()})
    EXPECT_EQ(pictures(none).size(), 1u) << none;
}

namespace {
// What overprints on a page: a cell's text beyond its box, texts of one line
// running into each other, or text off the paper.
std::vector<std::string> Overprints(const TReportDoc &doc) {
  // Tolerance for rounding in run positions and widths.
  constexpr double eps = 1e-6;
  std::vector<std::string> found;
  for (const TReportPage &page : doc.Pages()) {
    for (const auto &item : page.Items())
      if (const auto *c = std::get_if<TCellItem>(&item)) {
        // Laying the cell alone on a page gives its own text run, so that run's left edge and
        // width can be compared with the cell box. The first run is the one taken.
        const TTextRun run = PageTextRuns([&] {
                               TReportPage one;
                               one.Add(*c);
                               return one;
                             }())
                                 .front();
        if (run.Left < c->X1 - eps || run.Left + run.Width > c->X2 + eps) found.push_back("cell: " + run.Text);
      }
    std::vector<TTextRun> runs = PageTextRuns(page);
    // Once runs are sorted by left edge, two runs on one line overlap only when the later one
    // starts before the earlier one ends.
    std::sort(runs.begin(), runs.end(), [](auto &a, auto &b) { return a.Left < b.Left; });
    for (size_t i = 0; i < runs.size(); ++i) {
      if (runs[i].Left < -eps || runs[i].Left + runs[i].Width > doc.PaperWidth() + eps)
        found.push_back("off the paper: " + runs[i].Text);
      // Baselines within 0.01 of each other count as one line.
      for (size_t j = i + 1; j < runs.size(); ++j)
        if (std::abs(runs[j].Baseline - runs[i].Baseline) < 0.01 && runs[j].Left < runs[i].Left + runs[i].Width - eps)
          found.push_back("over each other: " + runs[i].Text + " | " + runs[j].Text);
    }
  }
  return found;
}
} // namespace

TEST(ScoreReports, LongNamesTitlesAndTestNamesStayInTheirPlaces) {
  TClass f;
  // A long name for 98765, a long test name and a long group description. None may spill over its
  // cell, another text or the paper edge.
  const std::string name = "Maximiliana Wolfeschlegelsteinhausen-Bergerdorff";
  f.AddName("98765", name);
  f.S.TestName = "End of year examination in mathematics, statistics and probability, second sitting";
  f.S.kbmGroups.Last();
  f.S.kbmGroups.Edit();
  f.S.kbmGroups.SetString("GGroupDesc", "Reading comprehension of the second passage with its long list of "
                                        "questions on figurative language and inference");
  f.S.kbmGroups.Post();
  const TReportDoc summary = LayoutSummaryReport(f.S, {}, 8.5, 11), students = LayoutStudentReports(f.S, {}, 8.5, 11);
  EXPECT_EQ(Overprints(summary), std::vector<std::string>{});
  EXPECT_EQ(Overprints(students), std::vector<std::string>{});
  // The name is made smaller before it is cut, and a cut shows as an ellipsis.
  const auto texts = [](const TReportDoc &doc) {
    std::string all;
    for (const auto &page : doc.Pages())
      for (const auto &run : PageTextRuns(page)) all += run.Text + "|";
    return all;
  };
  // The summary keeps the start of the name as the start of a run, and some run ends in the cut
  // marker.
  EXPECT_NE(texts(summary).find("|Maximiliana Wolfeschlegel"), std::string::npos) << texts(summary);
  EXPECT_NE(texts(summary).find("\xE2\x80\xA6|"), std::string::npos);
  EXPECT_NE(texts(students).find("Maximiliana"), std::string::npos);
}

TEST(SummaryReport, ALongClassRunsOnOverColumnsAndPages) {
  TClass f;
  // 130 more students, each answering A to E on the five questions, push the summary over at least
  // four pages.
  for (int id = 20000; id < 20130; ++id) f.AddStudent(id, {"A", "B", "C", "D", "E"});
  TReportDoc doc = LayoutSummaryReport(f.S, {}, 8.5, 11);
  // Setting TALLYMERE_SHOTS to a folder keeps a copy of the laid-out PDF there for viewing.
  if (QByteArray dir = qgetenv("TALLYMERE_SHOTS"); !dir.isEmpty())
    WriteReportPdf(doc, QString::fromUtf8(dir).toStdString() + "/summary-long.pdf");
  auto pages = ReportPagesText(doc);
  ASSERT_GE(pages.size(), 4u);
  std::string all;
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_TRUE(InOrder(pages[i], {"Test Summary Report", "Page: " + std::to_string(i + 1)})) << i;
    all += pages[i];
  }
  // Every student once in each of the three groups, each group closed by its total.
  for (const std::string id : {"20000", "20064", "20129", "98765"}) {
    size_t count = 0;
    for (size_t at = all.find(id + " "); at != std::string::npos; at = all.find(id + " ", at + 1)) ++count;
    EXPECT_EQ(count, 3u) << id;
  }
  EXPECT_TRUE(InOrder(all, {"Overall Group", "20129", "Group Total", "Sub Group: Spare", "20129", "Group Total",
                            "Sub Group: Part A", "20129", "Group Total"}));
}
