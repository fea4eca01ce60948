/*
 * Prints the item statistics section onto a report canvas: a row per question with its figures and
 * flags, a table of answer-choice shares with mean rest scores, and the test summary. Row builds
 * each table's bordered, centred cells from column widths starting half an inch in. KeepRoom
 * starts a new page, and repeats the headings, when a row would not fit. TAnalysis supplies the
 * statistics, the position headings and which column holds the key.
 */
#include "uItemStatsSection.h"

#include "TReportCanvas.h"
#include "TextNumbers.h"
#include "uAnalysis.h"

namespace {
constexpr double kLeft = 0.5;
constexpr int kShade = 10, kFlagShade = 25;

// A figure of the tables: three decimals; empty when it has none.
std::string Short(const TStatValue &v) { return v ? AnalysisNumber(RoundHalfEven(*v * 1000) / 1000) : ""; }
std::string OneDecimal(double x) { return AnalysisNumber(RoundHalfEven(x * 10) / 10); }

std::vector<TReportCell> Row(const std::vector<double> &widths, int shade, int lastShade) {
  std::vector<TReportCell> cells;
  double x = kLeft;
  for (size_t i = 0; i < widths.size(); ++i) {
    // Only the last column can take a different shade, and flagged rows use this for their Flags
    // cell.
    cells.push_back({x, widths[i], TCellAlign::Center, TCellBorders::All, i + 1 == widths.size() ? lastShade : shade});
    x += widths[i];
  }
  return cells;
}

const std::vector<double> kItemWidths{0.7, 0.45, 0.7, 0.7, 0.7, 0.75, 0.75, 0.7, 0.75, 1.15};
const std::vector<std::string> kItemHeadings{"Question",  "Key",    "Facility",   "SD",        "Discrim.",
                                             "Pt-Biser.", "Up-Low", "Efficiency", "Alpha w/o", "Flags"};

void Headings(TReportCanvas &c, const std::vector<double> &widths, const std::vector<std::string> &texts) {
  c.SetCells(Row(widths, kShade, kShade));
  for (const auto &t : texts) c.PrintCell(t);
  c.NewLine();
}

// A new page with the headings again when the page is full.
void KeepRoom(TReportCanvas &c, const std::vector<double> &widths, const std::vector<std::string> &texts) {
  // Each row needs one line. When none is left, the new page gets a blank line and the headings
  // before the row.
  if (c.LinesLeft() >= 1) return;
  c.NewPage();
  c.NewLine();
  Headings(c, widths, texts);
}

void ItemRows(TReportCanvas &c, const TItemStatistics &st) {
  Headings(c, kItemWidths, kItemHeadings);
  for (const TItemStat &i : st.Items) {
    KeepRoom(c, kItemWidths, kItemHeadings);
    const bool flagged = !i.Flags.empty();
    c.SetCells(Row(kItemWidths, 0, flagged ? kFlagShade : 0));
    c.PrintCell(std::to_string(i.Question));
    c.PrintCell(i.Key);
    for (const TStatValue *v :
         {&i.Facility, &i.SD, &i.Discrimination, &i.PointBiserial, &i.UpperLower, &i.Efficiency, &i.AlphaIfDeleted})
      c.PrintCell(Short(*v));
    c.PrintCell(FlagsText(i), flagged);
    c.NewLine();
  }
}

void ChoiceRows(TReportCanvas &c, TAnalysis &a) {
  const TItemStatistics &st = a.ItemStatistics();
  std::vector<double> widths{0.7};
  std::vector<std::string> headings{"Question"};
  for (int k = 0; k < kAnswerColumns; ++k) {
    widths.push_back(0.85);
    // Columns 0–5 take the analysis's headings for positions 1–6, column 6 is blank ("-") and
    // column 7 is ambiguous ("?").
    headings.push_back(k < 6 ? a.PositionHeading(k + 1) : k == kColumnBlank ? "-" : "?");
  }
  Headings(c, widths, headings);
  for (size_t q = 0; q < st.Items.size(); ++q) {
    KeepRoom(c, widths, headings);
    const TItemStat &i = st.Items[q];
    c.SetCells(Row(widths, 0, 0));
    c.PrintCell(std::to_string(i.Question));
    for (int k = 0; k < kAnswerColumns; ++k) {
      // A share of 0.25 with a mean rest of 12.34 prints "25.0% (12.3)". A column nobody chose
      // prints "0.0%" with no brackets.
      std::string text = i.Share[k] ? OneDecimal(*i.Share[k] * 100) + "%" : "";
      if (i.MeanRest[k]) text += " (" + OneDecimal(*i.MeanRest[k]) + ")";
      c.PrintCell(text, a.IsKeyColumn(int(q), k));
    }
    c.NewLine();
  }
}

void Figure(TReportCanvas &c, const std::string &label, const std::string &value) {
  c.PrintRight(label, 2.2);
  c.PrintLeft(value, 2.25);
  c.NewLine();
}

void Summary(TReportCanvas &c, const TTestStat &t) {
  // A new page is started when fewer than 16 lines remain, so the summary is not split across
  // pages.
  if (c.LinesLeft() < 16) c.NewPage();
  c.NewLine();
  c.PrintLeft("Test Summary", 0.25);
  c.NewLine();
  c.NewLine();
  Figure(c, "Students: ", std::to_string(t.Students));
  Figure(c, "Questions: ", std::to_string(t.Questions));
  const std::pair<const char *, const TStatValue *> figures[] = {
      {"Mean Score: ", &t.Mean},          {"Score Std Dev (N-1): ", &t.SD},    {"Median Score: ", &t.Median},
      {"Lowest Score: ", &t.Min},         {"Highest Score: ", &t.Max},         {"Skewness: ", &t.Skewness},
      {"Excess Kurtosis: ", &t.Kurtosis}, {"Reliability (Alpha): ", &t.Alpha}, {"Std Error of Meas.: ", &t.SEM}};
  // Test figures are passed to AnalysisNumber unrounded, unlike the tables' three decimals.
  for (const auto &[label, value] : figures) Figure(c, label, value->has_value() ? AnalysisNumber(**value) : "");
  c.NewLine();
  c.PrintLeft("Flags: negative or low - the question hardly separates stronger from weaker students;", 0.25);
  c.NewLine();
  c.PrintLeft("miskey - the strongest students prefer another answer: check the key; easy, hard.", 0.25);
  c.NewLine();
}
} // namespace

void DrawItemStatsSection(TReportCanvas &c, TAnalysis &a) {
  // A section that would begin below 8.75 starts on a new page instead.
  if (c.Y() > 8.75) c.NewPage();
  c.NewLine();
  c.PrintLeft(kItemStatsTitle, 0.25);
  c.NewLine();
  c.NewLine();
  ItemRows(c, a.ItemStatistics());
  c.NewLine();
  c.PrintLeft("Answer Choices - share of the class (mean score on the other questions)", 0.25);
  c.NewLine();
  c.NewLine();
  ChoiceRows(c, a);
  Summary(c, a.ItemStatistics().Test);
}
