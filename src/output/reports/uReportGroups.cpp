/*
 * Reads the report groups in table order, and prints group titles and rounds group means for the
 * score reports.
 */
#include "uReportGroups.h"

#include "TReportCanvas.h"
#include "TestSession.h"
#include "TextNumbers.h"

#include <cmath>

std::vector<TReportGroup> ReportGroups(const TestSession &s, bool overall) {
  std::vector<TReportGroup> groups;
  const TMemTable &t = s.kbmGroups;
  int number = t.FieldIndex("GGroupNo"), desc = t.FieldIndex("GGroupDesc");
  for (int i = 0; i < t.RecordCount(); ++i) {
    TReportGroup g;
    // A group number that is not an integer becomes 0.
    g.Number = static_cast<int>(TextToInt64(TMemTable::ValueText(t.ValueAt(i, number)), 0));
    g.Description = TMemTable::ValueText(t.ValueAt(i, desc));
    // Group 1 is the whole test and is skipped unless the overall block is wanted.
    if (g.Number == 1 && !overall) continue;
    groups.push_back(g);
  }
  return groups;
}

std::string GroupTitle(const TReportGroup &g) { return g.Number == 1 ? g.Description : "Sub Group: " + g.Description; }

void PrintGroupTitle(TReportCanvas &c, const std::string &title, double width) {
  const double fits = width - 0.1;
  if (c.TextWidth(title) <= fits) {
    c.SetCells({{0.25, width, TCellAlign::Center, TCellBorders::All, 10}});
    c.PrintCell(title);
    return;
  }
  // When not even the first character fits, cut stays 0: the first line is empty and the whole
  // title goes on the second.
  size_t cut = 0;
  while (cut < title.size() && c.TextWidth(title.substr(0, cut + 1)) <= fits) ++cut;
  c.SetCells({{0.25, width, TCellAlign::Center, TCellBorders::OpenBottom, 10}});
  c.PrintCell(title.substr(0, cut));
  c.NewLine();
  c.SetCells({{0.25, width, TCellAlign::Center, TCellBorders::OpenTop, 10}});
  c.PrintCell(title.substr(cut));
}

double RoundToDecimals(double x, int decimals) {
  // Decimals outside 2–4 round to 1. With 2, 0.125 becomes 12.5, half-to-even gives 12, and the
  // result is 0.12.
  int d = decimals >= 2 && decimals <= 4 ? decimals : 1;
  double scale = std::pow(10.0, d);
  return RoundHalfEven(x * scale) / scale;
}
