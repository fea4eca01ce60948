/*
 * Keeps a cursor over a TReportDoc, made of the current line's top (FY), the column and the next
 * cell, and turns print calls into page items shifted right by the current column's offset.
 * NewLine, NextColumn and NewPage move the cursor and call OnPageHeader and OnColumnStart where a
 * page or column begins. Page() creates a first page on demand, so anything printed before the
 * first NewPage lands on page one without a header.
 */
#include "TReportCanvas.h"

#include "ReportFonts.h"

#include <cmath>

namespace {
constexpr double kCellMargin = 0.05;
// Sums of line heights land a hair off whole lines.
constexpr double kSlack = 1e-9;

TRgb Shade(int percent) {
  // At 0 percent each channel is 255 (white) and at 100 percent it is 0. At 25 percent each
  // channel is lround(191.25) = 191.
  auto level = static_cast<TRgb>(std::lround(255 * (100 - percent) / 100.0));
  return level << 16 | level << 8 | level;
}
} // namespace

TReportCanvas::TReportCanvas(TReportDoc &doc) : FDoc(doc) {}

void TReportCanvas::SetFont(const std::string &family, double size, bool bold) {
  FFont.Family = family;
  FFont.Size = size;
  FFont.Bold = bold;
}

double TReportCanvas::LineHeight() const { return ReportLineHeight(FFont); }

double TReportCanvas::TextWidth(const std::string &text) const { return ReportTextWidth(FFont, text); }

void TReportCanvas::SetColumns(int columns) {
  FColumns = columns < 1 ? 1 : columns;
  // Keeps the cursor's column in range when the count drops: column 3 becomes column 2 after
  // SetColumns(2).
  if (FColumn > FColumns) FColumn = FColumns;
}

double TReportCanvas::ColumnWidth() const { return (PageWidth() - MarginLeft - MarginRight) / FColumns; }

TReportPage &TReportCanvas::Page() {
  if (FDoc.Pages().empty()) FDoc.NewPage();
  return FDoc.Pages().back();
}

void TReportCanvas::NewPage() {
  FDoc.NewPage();
  FColumn = 1;
  FNextCell = 0;
  // Home runs before the header so that it draws from the top margin. It runs again afterwards
  // because the header may change FTop, and the body then starts at the new top.
  Home();
  if (OnPageHeader) OnPageHeader();
  Home();
  if (OnColumnStart) OnColumnStart();
}

void TReportCanvas::Home() {
  FY = FTop;
  FNextCell = 0;
}

void TReportCanvas::StartColumn() {
  Home();
  if (OnColumnStart) OnColumnStart();
}

void TReportCanvas::NewLine() {
  FY += LineHeight();
  FNextCell = 0;
  // Only a column that is not the page's last moves on to the next column. On the last column no
  // page break happens here, and FY may pass Bottom().
  if (FColumn < FColumns && ColumnLinesLeft() < 1) {
    ++FColumn;
    StartColumn();
  }
}

void TReportCanvas::NextColumn() {
  if (FColumn < FColumns) {
    ++FColumn;
    StartColumn();
  } else {
    NewPage();
  }
}

int TReportCanvas::LinesBetween(double top, double bottom) const {
  double lines = (bottom - top) / LineHeight();
  // A quotient that sums of line heights leave a hair below a whole number, such as 9.9999999999,
  // counts as 10. A negative space gives 0 lines.
  return lines <= 0 ? 0 : static_cast<int>(std::floor(lines + kSlack));
}

int TReportCanvas::ColumnLinesLeft() const { return LinesBetween(FY, Bottom()); }

// Adds the lines left in this column to those of every full column still to come. With 5 lines
// left in column 1 of 3 and 40 lines per column, the result is 5 + 2 * 40 = 85.
int TReportCanvas::LinesLeft() const { return ColumnLinesLeft() + (FColumns - FColumn) * LinesBetween(FTop, Bottom()); }

void TReportCanvas::Print(const std::string &text, double x, TTextAlign align, const TFont &font) {
  // The item's y is a baseline: the line's top plus the font's ascent, so the text sits inside the
  // current line slot.
  Page().Text(x + Offset(), FY + ReportAscent(font), text, font, align);
}

void TReportCanvas::PrintLeft(const std::string &text, double x) { Print(text, x, TTextAlign::Left, FFont); }
void TReportCanvas::PrintCenter(const std::string &text, double x) { Print(text, x, TTextAlign::Center, FFont); }
void TReportCanvas::PrintRight(const std::string &text, double x) { Print(text, x, TTextAlign::Right, FFont); }

void TReportCanvas::SetCells(std::vector<TReportCell> cells) {
  FCells = std::move(cells);
  FNextCell = 0;
}

void TReportCanvas::PrintCell(const std::string &text, bool bold) {
  // Once every cell set by SetCells has been used, further calls print nothing until the next line
  // or SetCells starts again at the first cell.
  if (FNextCell >= FCells.size()) return;
  const TReportCell &c = FCells[FNextCell++];
  TCellItem cell;
  cell.X1 = c.Left + Offset();
  cell.X2 = cell.X1 + c.Width;
  cell.Y1 = FY;
  cell.Y2 = FY + LineHeight();
  // A shade of 0 leaves the cell unfilled.
  cell.Filled = c.Shade > 0;
  cell.Fill = Shade(c.Shade);
  // OpenTop drops only the top border and OpenBottom only the bottom one. The left and right
  // borders keep TCellItem's defaults.
  cell.Top = c.Borders != TCellBorders::OpenTop;
  cell.Bottom = c.Borders != TCellBorders::OpenBottom;
  cell.Align = c.Align == TCellAlign::Center ? TTextAlign::Center : TTextAlign::Left;
  cell.Margin = kCellMargin;
  TFont font = FFont;
  font.Bold = bold;
  // A long name or title is made smaller, then cut, rather than printed over
  // the next cell.
  cell.Text = FitText(font, text, c.Width - 2 * kCellMargin);
  // The baseline comes from the ascent of the bold-adjusted font, not from the font that FitText
  // returns.
  cell.Baseline = FY + ReportAscent(font);
  Page().Add(std::move(cell));
}

void TReportCanvas::PrintLeftWithin(const std::string &text, double x, double width) {
  const TTextSpan fitted = FitText(FFont, text, width);
  // The font FitText chose is the one printed, though the baseline uses FFont's ascent.
  Page().Text(x + Offset(), FY + ReportAscent(FFont), fitted.Text, fitted.Font, TTextAlign::Left);
}

void TReportCanvas::Frame(double x1, double y1, double x2, double y2) { Page().FrameRect(x1, y1, x2, y2, TPen{}); }

void TReportCanvas::Picture(double x1, double y1, double x2, double y2, std::vector<uint8_t> data) {
  Page().Picture(x1, y1, x2, y2, std::move(data));
}
