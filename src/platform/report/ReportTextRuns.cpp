/*
 * Turns a page's upright texts and cell texts into runs that each carry a left edge, top, baseline
 * and width, so a writer that places text by its left edge does not have to work out the alignment
 * itself. Cells go through CellTextItem first, which gives the same anchor the painter uses for
 * them.
 */
#include "ReportTextRuns.h"

#include "ReportFonts.h"

TTextItem CellTextItem(const TCellItem &c) {
  TTextItem text;
  // A centred cell anchors at the middle of its box, and any other alignment anchors Margin inside
  // the left edge (X1 1.0 with Margin 0.05 gives 1.05).
  text.X = c.Align == TTextAlign::Center ? (c.X1 + c.X2) / 2 : c.X1 + c.Margin;
  text.Y = c.Baseline;
  text.Spans = {c.Text};
  text.Align = c.Align;
  return text;
}

std::vector<TTextRun> PageTextRuns(const TReportPage &page) {
  std::vector<TTextRun> runs;
  for (const auto &item : page.Items()) {
    const auto *cell = std::get_if<TCellItem>(&item);
    // cellText lives for the whole pass of the loop, so t may point at it.
    const TTextItem cellText = cell ? CellTextItem(*cell) : TTextItem{};
    const auto *t = cell ? &cellText : std::get_if<TTextItem>(&item);
    // Rotated texts are skipped and give no runs.
    if (!t || t->QuarterTurns != 0) continue;
    double width = 0;
    for (const auto &span : t->Spans) width += ReportTextWidth(span.Font, span.Text);
    // The width of the whole item places its first span. A right-aligned text 2.0 wide anchored at
    // 5.0 starts at 3.0, and each later span starts where the one before it ended.
    double x = t->Align == TTextAlign::Right ? t->X - width : t->Align == TTextAlign::Center ? t->X - width / 2 : t->X;
    for (const auto &span : t->Spans) {
      TTextRun run;
      run.Width = ReportTextWidth(span.Font, span.Text);
      run.Left = x;
      run.Baseline = t->Y;
      run.Top = t->Y - ReportAscent(span.Font);
      run.Text = span.Text;
      run.Font = span.Font;
      run.Color = t->Color;
      runs.push_back(run);
      x += run.Width;
    }
  }
  return runs;
}
