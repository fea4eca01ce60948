#pragma once
// The texts of a report page with their alignment worked out: where each
// one starts and where its line's top and baseline lie, in inches. The
// file writers that place text by its left edge read these.
#include "TReportDoc.h"

#include <vector>

struct TTextRun {
  double Left = 0, Top = 0, Baseline = 0, Width = 0;
  std::string Text;
  TFont Font;
  TRgb Color = clBlack;
};

// The text of a cell as a text item placed where the cell prints it.
TTextItem CellTextItem(const TCellItem &c);

// Upright texts and the texts of cells; each span of a text item becomes a
// run.
std::vector<TTextRun> PageTextRuns(const TReportPage &page);
