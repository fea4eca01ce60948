#include "ReportRaster.h"

#include "ReportGuiApp.h"
#include "TReportPainter.h"

#include <QImage>
#include <QPainter>
#include <stdexcept>

namespace {
// Grey below the middle counts as black, so anti-aliased glyph edges keep
// their weight.
void Threshold(const QImage &gray, TBitPage &page) {
  for (int y = 0; y < gray.height(); ++y) {
    const uchar *src = gray.constScanLine(y);
    uint32_t *dst = page.Line(y);
    for (int x = 0; x < gray.width(); ++x)
      if (src[x] < 128) dst[x >> 5] |= 1u << (31 - (x & 31));
  }
}
} // namespace

TBitPage RenderPageToBits(const TReportDoc &doc, int pageIndex, int dpi) {
  if (pageIndex < 0 || pageIndex >= doc.PageCount()) throw std::out_of_range("RenderPageToBits: no such page");
  EnsureGuiApplication();
  int width = static_cast<int>(doc.PaperWidth() * dpi), height = static_cast<int>(doc.PaperHeight() * dpi);
  QImage image(width, height, QImage::Format_Grayscale8);
  image.fill(255);
  // The image's resolution makes point sizes come out right.
  int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  {
    QPainter painter(&image);
    TReportPainter(painter, true).DrawPage(doc.Pages()[pageIndex]);
  }
  TBitPage page(width, height, dpi, dpi);
  Threshold(image, page);
  return page;
}
