#pragma once
// Draws the pages of a report description with a QPainter onto any paint
// device whose origin is the paper's top-left corner (printer with full-page
// painting, PDF writer, image). Inches become device units through the
// device's own resolution.
#include "TReportDoc.h"

#include <QImage>
#include <cstdint>
#include <unordered_map>
#include <vector>

class QPainter;

// Pictures decoded once for a whole run: the logo on every page is then one
// image to a PDF writer, which embeds it once instead of once a page.
class TPictureCache {
public:
  QImage Image(const std::vector<uint8_t> &data);

private:
  static constexpr size_t kMostPictures = 16;
  struct TEntry {
    std::vector<uint8_t> Data;
    QImage Image;
  };
  std::unordered_multimap<size_t, TEntry> FEntries;
};

class TReportPainter {
public:
  // With snapToPixels, rectangle edges and lines fall on whole device pixels
  // by truncation (pixel = T(dpi × inches)), the rule the recogniser measures
  // by; used for raster pages. Printers and PDF get exact positions.
  TReportPainter(QPainter &painter, bool snapToPixels, TPictureCache *pictures = nullptr);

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
  TPictureCache *FPictures;
  double FDpiX, FDpiY;
};
