/*
 * Draws the summary and student score reports onto a TReportCanvas over a TReportDoc. Each report
 * class installs page-header and column-start hooks; the canvas calls them as pages and columns
 * begin, and the hooks print the header and the current group's title and column headings. The
 * Current field is the state the hooks share with the drawing loop, so it is set before each page
 * or column is started. Group scores come from RecordScore and PossiblePoints per group number,
 * with group 1 as the whole test.
 */
#include "uScoreReports.h"

#include "EUserError.h"
#include "TReportCanvas.h"
#include "TestSession.h"
#include "TextNumbers.h"
#include "uExportRecords.h"
#include "uReportGroups.h"
#include "uReportHeader.h"
#include "uScoring.h"

#include <optional>

namespace {
// A new group moves to the next column or page unless this many lines fit.
constexpr int kGroupRoom = 9;

// Both are loaded once per report, not once per page; Picture is empty when there is no usable
// file.
struct TPictures {
  std::vector<uint8_t> Logo, Picture;
  TPictures(const TScoreReportOptions &o)
      : Logo(EditionLogoPng(o.MainEdition)), Picture(LoadReportPicture(o.ImageFile)) {}
};

// Steps shared by both headers after their own rows: the picture, the logo,
// and the body's top margin with Arial 10.
void EndHeader(TReportCanvas &c, const TPictures &p, double bodyTop) {
  // The picture takes the top right box, 6.5–8.0 by 0.25–1.0, and the logo the top left.
  if (!p.Picture.empty()) c.Picture(6.5, 0.25, 8.0, 1.0, p.Picture);
  c.Picture(0.5, 0.25, 1.57, 1.0, p.Logo);
  c.SetTopMargin(bodyTop);
  c.Home();
  c.SetFont("Arial", 10);
}

// --- summary report ---

class TSummaryReport {
public:
  TSummaryReport(TestSession &s, const TScoreReportOptions &o, TReportDoc &doc)
      : S(s), O(o), C(doc), Pictures(o), Groups(ReportGroups(s, o.Overall)) {}

  // Current is set before NewPage, because the column block that NewPage starts prints Current's
  // title.
  void Run() {
    C.SetColumns(2);
    C.OnPageHeader = [this] { Header(); };
    C.OnColumnStart = [this] { Block(); };
    if (!Groups.empty()) Current = Groups.front();
    C.NewPage();
    for (size_t i = 0; i < Groups.size(); ++i) {
      Current = Groups[i];
      // The first group already got its block from NewPage.
      if (i > 0) StartGroup();
      Students();
    }
  }

private:
  void Header() {
    BeginReportHeader(C, kSummaryReportTitle);
    ReportHeaderRow(C, "Test Name: ", S.TestName, "Date: ", ReportDateText(S.Date));
    ReportHeaderRow(C, "Questions: ", std::to_string(S.RelevantQuestions), "Page: ", std::to_string(C.PageNumber()));
    ReportHeaderRow(C, "Ttl Points: ", ScoreText(S, S.SumOfPointValues()));
    EndHeader(C, Pictures, 2.0);
  }

  void Block() {
    if (Groups.empty()) return;
    // Width 4.0 spans the four cells, from 0.25 to 4.25 (1.0 + 1.55 + 0.75 + 0.7).
    PrintGroupTitle(C, GroupTitle(Current), 4.0);
    C.NewLine();
    C.SetFont("Arial", 10);
    C.SetCells({{0.25, 1.0, TCellAlign::Center, TCellBorders::All, 10},
                {1.25, 1.55, TCellAlign::Center, TCellBorders::All, 10},
                {2.8, 0.75, TCellAlign::Center, TCellBorders::All, 10},
                {3.55, 0.7, TCellAlign::Center, TCellBorders::All, 10}});
    for (const char *heading : {"ID", "Name", "Score", "Pct"}) C.PrintCell(heading);
    C.NewLine();
    // The body cells keep the heading positions but are given without alignment, borders or
    // shading.
    C.SetCells({{0.25, 1.0}, {1.25, 1.55}, {2.8, 0.75}, {3.55, 0.7}});
    // The row position under the headings, so rows resume there after a page break.
    RowStart = C.Y();
  }

  void StartGroup() {
    // Three cases. With few lines left on the page it starts a new page, whose header and block
    // come from the hooks, and SetY puts rows under the headings. With room in this column it
    // draws the block here. Otherwise it moves to the next column, whose start hook draws the
    // block.
    if (C.LinesLeft() <= kGroupRoom) {
      C.NewPage();
      C.SetY(RowStart);
    } else if (C.ColumnLinesLeft() > kGroupRoom) {
      C.NewLine();
      Block();
    } else {
      C.NextColumn();
    }
  }

  void Students() {
    const double possible = PossiblePoints(S, Current.Number);
    double sum = 0;
    int count = 0;
    ForEachStudentById(S, [&](int64_t id) {
      if (C.LinesLeft() < 1) {
        C.NewPage();
        C.SetY(RowStart);
        C.NewLine();
        C.NewLine();
      }
      // No ID is passed: the score is that of the record current for this callback.
      const double score = RecordScore(S, Current.Number);
      C.PrintCell(ExportIdText(S, id, O.LeadingZeros));
      C.PrintCell(S.StudentName(id));
      C.PrintCell(ScoreText(S, score));
      C.PrintCell(PercentText(S, score, possible) + "%");
      C.NewLine();
      sum += score;
      ++count;
    });
    // Without students the mean is 0.
    const double mean = count > 0 ? RoundToDecimals(sum / count, S.DisplayDecimals) : 0;
    C.PrintCell(" ");
    C.PrintCell("Group Total");
    C.PrintCell(ScoreText(S, mean));
    C.PrintCell(PercentText(S, mean, possible) + "%");
    C.NewLine();
  }

  TestSession &S;
  const TScoreReportOptions &O;
  TReportCanvas C;
  TPictures Pictures;
  std::vector<TReportGroup> Groups;
  TReportGroup Current;
  double RowStart = 0;
};

// --- student reports ---

class TStudentReport {
public:
  TStudentReport(TestSession &s, const TScoreReportOptions &o, TReportDoc &doc)
      : S(s), O(o), C(doc), Pictures(o), Groups(ReportGroups(s, o.Overall)) {}

  void Run() {
    C.SetColumns(4);
    C.OnPageHeader = [this] { Header(); };
    C.OnColumnStart = [this] { Block(); };
    // A single-student report covers only the current record, and nothing at all when the table is
    // empty.
    if (O.SingleStudent) {
      if (!S.kbmData.IsEmpty()) Student(S.kbmData.AsInteger("IDNo"));
      return;
    }
    ForEachStudentById(S, [this](int64_t id) { Student(id); });
  }

private:
  // Id and Current are set before NewPage, since the header and the first block that it triggers
  // read them.
  void Student(int64_t id) {
    Id = id;
    if (!Groups.empty()) Current = Groups.front();
    C.NewPage();
    std::optional<TReportGroup> previous;
    for (size_t i = 0; i < Groups.size() && C.LinesLeft() > 0; ++i) {
      const TReportGroup &g = Groups[i];
      // The total row of the previous group, whose Earned and Possible Questions left in place,
      // comes before the next group starts.
      if (previous && previous->Number != g.Number) TotalRow();
      if (C.Column() == 1 && C.PageNumber() > 1) C.NewLine();
      Current = g;
      if (i > 0) StartGroup();
      Questions(g);
      previous = g;
      // A full page moves on before the next group, but not after the last one, which would leave
      // a blank page.
      if (i + 1 < Groups.size() && C.LinesLeft() < 1) NewPageBeforeRow();
    }
    // The last group's total row, which the loop never prints.
    if (previous) TotalRow();
  }

  void Header() {
    const double score = RecordScore(S);
    const double total = S.SumOfPointValues();
    BeginReportHeader(C, kStudentReportTitle);
    ReportHeaderRow(C, "Student: ", ExportIdText(S, Id, O.LeadingZeros) + " - " + S.StudentName(Id),
                    "Date: ", ReportDateText(S.Date));
    // Whole-test score over total points with its percent: 45/50 at 1 decimal reads "Score:
    // 45.0/50.0  90.0%", if ScoreText prints like FormatScoreNumber.
    const std::string scoreText = "Score: " + ScoreText(S, score) + "/" + ScoreText(S, total) + "  " +
                                  FormatScoreNumber(ScorePercent(score, total, S.DisplayDecimals), S.DisplayDecimals) +
                                  "%";
    C.PrintRight(scoreText, 8.0);
    // The test name's value stops 0.1 before the score text that is right-aligned at 8.0.
    ReportHeaderRow(C, "Test: ", S.TestName, "", "", 8.0 - C.TextWidth(scoreText) - 0.1);
    EndHeader(C, Pictures, 1.75);
  }

  void Block() {
    if (Groups.empty()) return;
    PrintGroupTitle(C, GroupTitle(Current), 2.0);
    C.NewLine();
    C.SetFont("Arial", 10);
    std::vector<TReportCell> cells;
    // Four 0.5 inch cells from 0.25, which the title's width of 2.0 covers.
    for (int k = 0; k < 4; ++k) cells.push_back({0.25 + 0.5 * k, 0.5, TCellAlign::Center, TCellBorders::All, 10});
    C.SetCells(cells);
    for (const char *heading : {"Q", "A", " ", "Pt"}) C.PrintCell(heading);
    C.NewLine();
    // The body cells are left-aligned, and only the question-number cell keeps shading 10.
    for (int k = 0; k < 4; ++k) cells[k] = {0.25 + 0.5 * k, 0.5, TCellAlign::Left, TCellBorders::All, k == 0 ? 10 : 0};
    C.SetCells(cells);
  }

  void StartGroup() {
    if (C.LinesLeft() <= kGroupRoom) {
      NewPageBeforeRow();
    } else if (C.ColumnLinesLeft() > kGroupRoom) {
      C.NewLine();
      Block();
    } else {
      C.NextColumn();
    }
  }

  void NewPageBeforeRow() {
    C.NewPage();
    C.NewLine();
  }

  void Questions(const TReportGroup &g) {
    // The totals are the group's score as every other output computes it.
    Earned = RecordScore(S, g.Number);
    Possible = PossiblePoints(S, g.Number);
    for (int q = 1; q <= S.RelevantQuestions; ++q) {
      if (!QuestionInGroup(S, q, g.Number)) continue;
      Row(q);
      C.NewLine();
      if (C.LinesLeft() < 1) NewPageBeforeRow();
    }
  }

  void Row(int q) {
    const std::string answer = StudentAnswer(S, q), key = KeyAnswer(S, q), points = KeyPoints(S, q);
    const std::string penalty = KeyPenalty(S, q);
    const std::string wrong = O.CorrectAnswers ? "X - " + key : "X ";
    C.PrintCell(std::to_string(q));
    C.PrintCell(answer);
    // A match shows the key's points. A non-blank wrong answer with a nonzero penalty shows "-"
    // and the penalty: answer B, key C, penalty 0.25 gives "X - C" and "-0.25" with CorrectAnswers
    // set. Anything else, including "-", "?" or a zero penalty, shows 0.
    if (answer == key) {
      C.PrintCell(" ");
      C.PrintCell(points);
    } else if (answer != "-" && answer != "?" && TextToFloat(penalty, 0) != 0) {
      C.PrintCell(wrong);
      C.PrintCell("-" + penalty);
    } else {
      C.PrintCell(wrong);
      C.PrintCell("0");
    }
  }

  void TotalRow() {
    C.PrintCell("Ttl->");
    // The total row fills the Q, A, blank and Pt cells with a label, the percent, the possible
    // points and the earned points.
    C.PrintCell(FormatScoreNumber(ScorePercent(Earned, Possible, S.DisplayDecimals), S.DisplayDecimals) + "%");
    C.PrintCell(ScoreText(S, Possible));
    C.PrintCell(ScoreText(S, Earned));
    C.NewLine();
  }

  TestSession &S;
  const TScoreReportOptions &O;
  TReportCanvas C;
  TPictures Pictures;
  std::vector<TReportGroup> Groups;
  TReportGroup Current;
  int64_t Id = 0;
  double Earned = 0, Possible = 0;
};
} // namespace

// Unlike the student reports, the summary is drawn even with no students; each group then shows
// only its total row with a mean of 0.
void DrawSummaryReport(TestSession &s, const TScoreReportOptions &o, TReportDoc &doc) {
  doc.Title = kSummaryReportTitle;
  TSummaryReport(s, o, doc).Run();
}

void DrawStudentReports(TestSession &s, const TScoreReportOptions &o, TReportDoc &doc) {
  // A report of nobody would be a blank page that looks like a success.
  if (s.kbmData.IsEmpty()) throw EUserError(kNoStudentsToReport);
  doc.Title = kStudentReportTitle;
  TStudentReport(s, o, doc).Run();
}

// A fresh document at the given paper size, returned holding the drawn pages.
TReportDoc LayoutSummaryReport(TestSession &s, const TScoreReportOptions &o, double paperWidth, double paperHeight) {
  TReportDoc doc(paperWidth, paperHeight);
  DrawSummaryReport(s, o, doc);
  return doc;
}

TReportDoc LayoutStudentReports(TestSession &s, const TScoreReportOptions &o, double paperWidth, double paperHeight) {
  TReportDoc doc(paperWidth, paperHeight);
  DrawStudentReports(s, o, doc);
  return doc;
}
