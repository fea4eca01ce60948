#pragma once
// Draws the pages of a report description with a QPainter onto any paint
// device whose origin is the paper's top-left corner (printer with full-page
// painting, PDF writer, image). Inches become device units through the
// device's own resolution.
#include "TReportDoc.h"

class QPainter;

class TReportPainter {
public:
  // With snapToPixels, rectangle edges and lines fall on whole device pixels
  // by truncation (pixel = T(dpi × inches)), the rule the recogniser measures
  // by; used for raster pages. Printers and PDF get exact positions.
  TReportPainter(QPainter &painter, bool snapToPixels);

  void DrawPage(const TReportPage &page);

private:
  void Draw(const TRectItem &r);
  void Draw(const TLineItem &l);
  void Draw(const TTextItem &t);
  void Draw(const TPictureItem &p);
  void Draw(const TCellItem &c);
  double Dx(double inches) const;
  double Dy(double inches) const;
  void UsePen(const TPen &pen);

  QPainter &FPainter;
  bool FSnap;
  double FDpiX, FDpiY;
};
