#pragma once
// Drawing a report the way a line printer would: a cursor that moves line by
// line in the current font, an optional split of the body into equal
// columns, boxed cells along a line, and new pages with their header. What
// is drawn lands in a TReportDoc.
//
// Positions are inches from the paper's left and top edges. Lines are slots
// as high as the current font's line, counted from the top margin; the
// cursor is the top of the current line. Cell and text positions are those
// of the first column and are shifted right by a whole column width in the
// later ones.
#include "TReportDoc.h"

#include <functional>
#include <string>
#include <vector>

enum class TCellAlign { Left, Center };
// The sides of a cell that get a border line.
enum class TCellBorders { All, OpenBottom, OpenTop };

struct TReportCell {
  double Left = 0, Width = 0;
  TCellAlign Align = TCellAlign::Left;
  TCellBorders Borders = TCellBorders::All;
  int Shade = 0; // percent grey
};

class TReportCanvas {
public:
  explicit TReportCanvas(TReportDoc &doc);

  // Drawn on every new page, with the cursor at the first line of the first
  // column; it may set the top margin for the body.
  std::function<void()> OnPageHeader;
  // Drawn at the top of every column, on a new page after the header.
  std::function<void()> OnColumnStart;

  double MarginLeft = 0.25, MarginRight = 0.25, MarginBottom = 0.25;
  void SetTopMargin(double inches) { FTop = inches; }
  double TopMargin() const { return FTop; }
  double PageWidth() const { return FDoc.PaperWidth(); }
  double PageHeight() const { return FDoc.PaperHeight(); }
  int PageNumber() const { return FDoc.PageCount(); }

  void SetFont(const std::string &family, double size, bool bold = false);
  const TFont &Font() const { return FFont; }
  double LineHeight() const;
  double TextWidth(const std::string &text) const;

  // Columns of the body; the cursor stays where it is.
  void SetColumns(int columns);
  int Columns() const { return FColumns; }
  int Column() const { return FColumn; } // 1-based
  double ColumnWidth() const;

  void NewPage();
  void Home(); // first line of the current column
  // Advances one line; past the bottom of a column that is not the page's
  // last, the text goes on at the top of the next column.
  void NewLine();
  void NextColumn(); // the next column's first line, or a new page after the last
  double Y() const { return FY; }
  void SetY(double y) { FY = y; }
  int LinesLeft() const;
  int ColumnLinesLeft() const;

  // Text on the current line: its left end, centre or right end at x.
  void PrintLeft(const std::string &text, double x);
  void PrintCenter(const std::string &text, double x);
  void PrintRight(const std::string &text, double x);
  // Left end at x, made smaller or cut to stay within the width.
  void PrintLeftWithin(const std::string &text, double x, double width);

  // The cells of the rows that follow; each PrintCell fills the next one and
  // a new line starts again at the first.
  void SetCells(std::vector<TReportCell> cells);
  void PrintCell(const std::string &text, bool bold = false);

  void Frame(double x1, double y1, double x2, double y2);
  void Picture(double x1, double y1, double x2, double y2, std::vector<uint8_t> data);

  TReportPage &Page();

private:
  void Print(const std::string &text, double x, TTextAlign align, const TFont &font);
  double Offset() const { return (FColumn - 1) * ColumnWidth(); }
  double Bottom() const { return PageHeight() - MarginBottom; }
  int LinesBetween(double top, double bottom) const;
  void StartColumn();

  TReportDoc &FDoc;
  TFont FFont;
  double FTop = 0.25, FY = 0.25;
  int FColumns = 1, FColumn = 1;
  std::vector<TReportCell> FCells;
  size_t FNextCell = 0;
};
