#include "ReportTextRuns.h"

#include "ReportFonts.h"

std::vector<TTextRun> PageTextRuns(const TReportPage &page) {
  std::vector<TTextRun> runs;
  for (const auto &item : page.Items()) {
    const auto *t = std::get_if<TTextItem>(&item);
    if (!t || t->QuarterTurns != 0) continue;
    double width = 0;
    for (const auto &span : t->Spans) width += ReportTextWidth(span.Font, span.Text);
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
