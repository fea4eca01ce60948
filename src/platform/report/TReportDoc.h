#pragma once
// A report as pages of positioned primitives, in inches from the paper's
// top-left corner. Pure data: the renderers (printer, PDF, preview, one-bit
// raster) turn it into output, so every report is drawn once and can be
// checked without a display.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

using TRgb = uint32_t; // 0xRRGGBB
constexpr TRgb clBlack = 0x000000;
constexpr TRgb clWhite = 0xFFFFFF;

enum class TPenStyle { Solid, Dotted };

// Width 0 is the thinnest line the output device draws (one device pixel).
struct TPen {
  TPenStyle Style = TPenStyle::Solid;
  double Width = 0;
  TRgb Color = clBlack;
};

struct TFont {
  std::string Family = "Arial";
  double Size = 10; // points
  bool Bold = false;
  bool Italic = false;
};

enum class TTextAlign { Left, Center, Right };

// A run of text in one font; a text item prints its spans one after another.
struct TTextSpan {
  std::string Text; // UTF-8
  TFont Font;
};

// Rectangle, optionally filled, optionally outlined, optionally with rounded
// corners (the corner ellipse's width and height).
struct TRectItem {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool Filled = false;
  TRgb Fill = clBlack;
  bool Outlined = false;
  TPen Pen;
  double CornerW = 0, CornerH = 0;
};

struct TLineItem {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  TPen Pen;
};

// Text anchored at (X, Y) on its baseline: the left end, centre or right end
// by Align. QuarterTurns turns it counter-clockwise about the anchor (1 reads
// upwards).
struct TTextItem {
  double X = 0, Y = 0;
  std::vector<TTextSpan> Spans;
  TTextAlign Align = TTextAlign::Left;
  int QuarterTurns = 0;
  TRgb Color = clBlack;
};

// A picture scaled into a rectangle; Data holds an encoded image file (PNG,
// BMP, JPEG...).
struct TPictureItem {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  std::vector<uint8_t> Data;
};

// A boxed table cell on one line: its shading, the sides that get a border
// line (thinnest pen) and one text, left-aligned Margin inside its left edge
// or centred, on the baseline. The text never reaches beyond the box.
struct TCellItem {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool Filled = false;
  TRgb Fill = clWhite;
  bool Left = true, Right = true, Top = true, Bottom = true;
  TTextSpan Text;
  TTextAlign Align = TTextAlign::Left;
  double Margin = 0.05;
  double Baseline = 0;
};

using TReportItem = std::variant<TRectItem, TLineItem, TTextItem, TPictureItem, TCellItem>;

class TReportPage {
public:
  void FillRect(double x1, double y1, double x2, double y2, TRgb color = clBlack);
  // Filled and outlined rectangle (solid bars with a crisp edge).
  void Rectangle(double x1, double y1, double x2, double y2, const TPen &pen, TRgb fill);
  void FrameRect(double x1, double y1, double x2, double y2, const TPen &pen);
  void RoundRect(double x1, double y1, double x2, double y2, double cornerW, double cornerH, const TPen &pen,
                 TRgb fill);
  void Line(double x1, double y1, double x2, double y2, const TPen &pen = {});
  void Text(double x, double y, const std::string &text, const TFont &font, TTextAlign align = TTextAlign::Left,
            int quarterTurns = 0);
  void Text(double x, double y, std::vector<TTextSpan> spans, TTextAlign align = TTextAlign::Left,
            int quarterTurns = 0);
  void Picture(double x1, double y1, double x2, double y2, std::vector<uint8_t> data);
  void Add(TReportItem item) { FItems.push_back(std::move(item)); }

  const std::vector<TReportItem> &Items() const { return FItems; }

private:
  std::vector<TReportItem> FItems;
};

// Where finished pages go while a report is drawn: a file being written, a
// printer, the preview. It may throw to end the drawing (a failed write, a
// cancelled run).
class IReportPageSink {
public:
  virtual ~IReportPageSink() = default;
  virtual void AddPage(const TReportPage &page) = 0;
};

// The paper size in inches and the pages drawn on it. With a sink, every
// page is handed on as soon as the next one begins (the last one by Finish)
// and only the page being drawn is kept, so a report of any length needs the
// memory of one page.
class TReportDoc {
public:
  TReportDoc(double paperWidth = 8.5, double paperHeight = 11.0) : FPaperWidth(paperWidth), FPaperHeight(paperHeight) {}
  double PaperWidth() const { return FPaperWidth; }
  double PaperHeight() const { return FPaperHeight; }
  std::string Title = "Tallymere";

  void StreamTo(IReportPageSink *sink) { FSink = sink; }
  TReportPage &NewPage();
  // Hands the page in hand to the sink; without a sink nothing happens.
  void Finish();
  // The pages of another document, after these.
  void Append(TReportDoc &&other);
  // The pages kept: all of them without a sink, the one in hand with one.
  std::vector<TReportPage> &Pages() { return FPages; }
  const std::vector<TReportPage> &Pages() const { return FPages; }
  // The pages begun so far, handed on or not.
  int PageCount() const { return FBegun; }

private:
  double FPaperWidth, FPaperHeight;
  std::vector<TReportPage> FPages;
  IReportPageSink *FSink = nullptr;
  int FBegun = 0;
};
