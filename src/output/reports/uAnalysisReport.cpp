/*
 * Lays out the analysis report on a report canvas. Page headers come first, then point and penalty
 * value grids, popularity tables, class statistics, the score chart and item statistics, each
 * enabled by its own option. When an export base is given, each section's file is written right
 * after that section is drawn. TAnalysisReport holds the analysis, session, options and canvas.
 * Run installs the page-header callback before opening the first page. Sections decide their own
 * page breaks from the canvas position. DrawAnalysisReport draws into a given document.
 * LayoutAnalysisReport makes one for a paper size first.
 */
#include "uAnalysisReport.h"

#include "TReportCanvas.h"
#include "TestSession.h"
#include "TextCase.h"
#include "uItemStatsSection.h"
#include "uReportHeader.h"

#include <filesystem>

// A base is accepted when it has a file-name part and its folder exists, the current folder when
// none is given. "out/run1" passes if "out" is a folder, while "out/" is refused for its empty
// file name.
bool ExportBaseAccepted(const std::string &base) {
  std::filesystem::path p(base);
  if (p.filename().empty()) return false;
  std::filesystem::path folder = p.parent_path();
  std::error_code ec;
  return std::filesystem::is_directory(folder.empty() ? std::filesystem::path(".") : folder, ec);
}

namespace {
constexpr int kBlock = 20;           // questions per block of values
constexpr double kValueCell = 0.375; // width of a question's value cell

class TAnalysisReport {
public:
  TAnalysisReport(TAnalysis &a, const TestSession &s, const TAnalysisOptions &o, TReportDoc &doc)
      : A(a), S(s), O(o), C(doc), Logo(EditionLogoPng(o.MainEdition)), Picture(LoadReportPicture(o.ImageFile)) {}

  void Run() {
    C.OnPageHeader = [this] { Header(); };
    C.NewPage();
    const bool exports = !O.ExportBase.empty();
    if (O.Sections.Values) {
      Values();
      if (exports) A.WritePointValues(O.ExportBase);
      // The penalty grid and its file appear only when some penalty is a non-zero number.
      if (A.HasPenalty()) {
        Penalties();
        if (exports) A.WritePenaltyValues(O.ExportBase);
      }
    }
    if (O.Sections.Numbers) {
      Popularity(false);
      if (exports) A.WritePopNumbers(O.ExportBase);
    }
    if (O.Sections.Percent) {
      Popularity(true);
      if (exports) A.WritePopPercent(O.ExportBase);
    }
    if (O.Sections.Statistics) Statistics();
    if (O.Sections.Graph) {
      Graph();
      if (exports) A.WriteScoreDist(O.ExportBase);
    }
    if (O.Sections.ItemStats) {
      DrawItemStatsSection(C, A);
      if (exports) A.WriteItemStats(O.ExportBase);
    }
  }

private:
  void Header() {
    C.SetColumns(1);
    BeginReportHeader(C, kAnalysisReportTitle);
    ReportHeaderRow(C, "Test Name: ", S.TestName, "Test Date: ", ReportDateText(S.Date));
    ReportHeaderRow(C, "Questions: ", std::to_string(A.Questions()), "Page: ", std::to_string(C.PageNumber()));
    ReportHeaderRow(C, "Ttl Points: ", AnalysisNumber(A.TotalPossible()), "Form No: ", S.FormNumber);
    ReportHeaderRow(C, "Students: ", std::to_string(A.Students()), "Test ID: ", S.TestID);
    // The header band is closed by a frame just above 2.2 inches. The logo sits at the left and
    // the optional picture at the right. The top margin then moves below the band.
    C.Frame(0.25, 2.15, 8.25, 2.2);
    C.Picture(0.5, 0.25, 2.0, 1.0, Logo);
    if (!Picture.empty()) C.Picture(6.5, 0.25, 8.0, 1.0, Picture);
    C.SetTopMargin(2.2);
    C.Home();
    C.SetFont("Arial", 10);
  }

  void ValueBlocks(const std::string &title, const std::vector<std::string> &values) {
    C.NewLine();
    C.PrintLeft(title, 0.25);
    // Questions are drawn in blocks of 20: 45 questions give blocks 1–20, 21–40 and 41–45.
    for (int first = 0; first < A.Questions(); first += kBlock) {
      // A block that no longer fits goes to the next page rather than off this one.
      if (C.LinesLeft() < 3) C.NewPage();
      C.NewLine();
      const int count = std::min(kBlock, A.Questions() - first);
      std::vector<TReportCell> heads, cells;
      for (int k = 0; k < count; ++k) {
        // Cells are 0.375 wide from 0.5, so a full block of 20 ends at 8.0.
        heads.push_back({0.5 + k * kValueCell, kValueCell, TCellAlign::Center, TCellBorders::All, 10});
        cells.push_back({0.5 + k * kValueCell, kValueCell, TCellAlign::Left, TCellBorders::All, 0});
      }
      C.SetCells(heads);
      for (int k = 0; k < count; ++k) C.PrintCell(std::to_string(first + k + 1));
      C.NewLine();
      C.SetCells(cells);
      for (int k = 0; k < count; ++k) C.PrintCell(values[first + k]);
    }
    C.NewLine();
    C.NewLine();
  }

  void Values() {
    // The point values start on a new page when less than the top 3.5 inches are used.
    if (C.Y() > 3.5) C.NewPage();
    ValueBlocks("Question Point Values", A.PointValues());
  }

  void Penalties() {
    // This estimates half a unit per block plus half, so 45 questions need 1.625. The section
    // moves to a new page when that does not fit above the bottom margin.
    if (A.Questions() / double(kBlock) * 0.5 + 0.5 > C.PageHeight() - C.Y() - C.MarginBottom) C.NewPage();
    ValueBlocks("Question Penalty Values", A.PenaltyValues());
  }

  void PopularityBlock(const std::string &title) {
    C.PrintLeft(title, 0.25);
    C.NewLine();
    C.NewLine();
    std::vector<TReportCell> heads{{0.5, 0.75, TCellAlign::Center, TCellBorders::All, 10}}, cells;
    // After the 0.75-wide Question cell come ten cells of 0.625 from 1.25: Correct, Answer, six
    // positions, blank and ambiguous. They end at 7.5.
    for (int k = 0; k < 10; ++k) heads.push_back({1.25 + k * 0.625, 0.625, TCellAlign::Center, TCellBorders::All, 10});
    // Body cells keep the heading cells' positions and widths.
    for (auto c : heads) cells.push_back({c.Left, c.Width, TCellAlign::Center, TCellBorders::All, 0});
    C.SetCells(heads);
    C.PrintCell("Question");
    C.PrintCell("Correct");
    C.PrintCell("Answer");
    for (int p = 1; p <= 6; ++p) C.PrintCell(A.PositionHeading(p));
    C.PrintCell("-");
    C.PrintCell("?");
    C.NewLine();
    C.SetCells(cells);
  }

  void Popularity(bool percent) {
    const std::string title = percent ? "Question Answer Popularity Percent" : "Question Answer Popularity Numbers";
    auto text = [&](int c) { return percent ? AnalysisNumber(A.Percent(c)) + "%" : std::to_string(c); };
    if (C.Y() > 8.75) C.NewPage();
    C.NewLine();
    PopularityBlock(title);
    for (int row = 0; row < A.Questions(); ++row) {
      // When a page fills, the next one repeats the title and column headings.
      if (C.LinesLeft() < 1) {
        C.NewPage();
        C.NewLine();
        PopularityBlock(title);
      }
      C.PrintCell(std::to_string(row + 1));
      C.PrintCell(text(A.KeyCount(row)));
      C.PrintCell(A.Popularity().StringAt(row, "npAnswer"));
      const auto counts = A.Counts(row);
      // The key's column is flagged so it stands out in the row.
      for (int k = 0; k < 8; ++k) C.PrintCell(text(counts[k]), A.IsKeyColumn(row, k));
      C.NewLine();
    }
  }

  void StatisticRow(const std::string &label, double value) {
    C.PrintRight(label, 2.2);
    C.PrintLeft(AnalysisNumber(value), 2.25);
    C.NewLine();
  }

  void Statistics() {
    if (C.Y() > 8.75) C.NewPage();
    C.NewLine();
    C.PrintLeft("Statistics", 0.25);
    C.NewLine();
    C.NewLine();
    // The option chooses whether deviations divide by N − 1 or by N, as the label printed below
    // states.
    const TAnalysisStatistics st = A.Statistics(O.Unbiased);
    StatisticRow("Average Number Correct: ", st.AverageCorrect);
    StatisticRow("Average Percent Correct: ", st.AveragePercentCorrect);
    StatisticRow("Average Score: ", st.AverageScore);
    StatisticRow("Average Percent Score: ", st.AveragePercentScore);
    C.NewLine();
    C.PrintLeft(O.Unbiased ? "Standard Deviation Calculated with Un-Biased (N-1) Method"
                           : "Standard Deviation Calculated with Biased (N) Method",
                2.25);
    C.NewLine();
    StatisticRow("Total Correct Std Dev: ", st.CorrectSD);
    StatisticRow("Percent Correct Std Dev: ", st.PercentCorrectSD);
    StatisticRow("Score Std Dev: ", st.ScoreSD);
    StatisticRow("Score Percent Std Dev: ", st.ScorePercentSD);
  }

  void Graph() {
    if (C.Y() > 7.75) C.NewPage();
    // With no chart callback nothing is drawn, though the page break above may already have
    // happened.
    if (!O.Chart) return;
    const double y = C.Y();
    // The chart is requested at 7.5 by 2.5, the size of the box it fills.
    C.Picture(0.5, y, 8.0, y + 2.5, O.Chart(A, 7.5, 2.5));
    C.SetY(y + 2.5); // what follows goes below the chart
  }

  TAnalysis &A;
  const TestSession &S;
  const TAnalysisOptions &O;
  TReportCanvas C;
  std::vector<uint8_t> Logo, Picture;
};
} // namespace

void DrawAnalysisReport(TAnalysis &a, const TestSession &s, const TAnalysisOptions &o, TReportDoc &doc) {
  doc.Title = kAnalysisReportTitle;
  // The title is set before drawing starts.
  TAnalysisReport(a, s, o, doc).Run();
}

TReportDoc LayoutAnalysisReport(TAnalysis &a, const TestSession &s, const TAnalysisOptions &o, double paperWidth,
                                double paperHeight) {
  TReportDoc doc(paperWidth, paperHeight);
  DrawAnalysisReport(a, s, o, doc);
  return doc;
}
