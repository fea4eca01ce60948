/*
 * Converts a one-bit page to a monochrome QImage and shows it as the only pixmap of a graphics
 * scene. Zooming by a factor or to a rectangle first leaves stretch mode, while stretch mode
 * refits the page whenever a page is set, stretch is turned on, or the view is resized. The last
 * rubber band seen during a drag is remembered so that the end of the drag can zoom to it.
 */
#include "TScanImageView.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QResizeEvent>

QImage PageImage(const TBitPage &page) {
  QImage image(page.Width(), page.Height(), QImage::Format_Mono);
  image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)}); // a set bit is black
  // Each line is copied a byte at a time from 32-bit words, most significant byte first: byte b is
  // word b/4 shifted right by 24, 16, 8 or 0, so byte 5 is bits 16..23 of word 1.
  const int bytes = (page.Width() + 7) / 8;
  for (int y = 0; y < page.Height(); ++y) {
    uchar *row = image.scanLine(y);
    const uint32_t *line = page.Line(y);
    for (int b = 0; b < bytes; ++b) row[b] = static_cast<uchar>(line[b / 4] >> (24 - 8 * (b % 4)));
  }
  // Page resolutions are dots per inch; dividing by 0.0254 gives dots per metre, e.g. 300 becomes
  // 11811. A resolution of zero or below leaves Qt's default.
  if (page.XResolution() > 0) image.setDotsPerMeterX(static_cast<int>(page.XResolution() / 0.0254));
  if (page.YResolution() > 0) image.setDotsPerMeterY(static_cast<int>(page.YResolution() / 0.0254));
  return image;
}

TScanImageView::TScanImageView(QWidget *parent) : QGraphicsView(parent) {
  setScene(new QGraphicsScene(this));
  setBackgroundBrush(palette().dark());
  setRenderHint(QPainter::SmoothPixmapTransform);
  setAlignment(Qt::AlignCenter);
  SetPanning(false);
  // A finished drag leaves an empty band: zoom to the last one seen.
  connect(this, &QGraphicsView::rubberBandChanged, this, [this](QRect, QPointF from, QPointF to) {
    // Qt reports the end of a drag with two null points; the remembered band is zoomed to only
    // when it is wider and taller than 4 scene units, so a plain click does not zoom.
    if (from.isNull() && to.isNull()) {
      if (FLastBand.width() > 4 && FLastBand.height() > 4) ZoomToRect(FLastBand);
      FLastBand = {};
    } else {
      FLastBand = QRectF(from, to).normalized();
    }
  });
}

void TScanImageView::SetPage(const TBitPage *page) {
  // Clearing the scene deletes the old pixmap item, so FItem is reset at once and no dangling item
  // is kept.
  scene()->clear();
  FItem = nullptr;
  if (page && !page->Empty()) {
    FItem = scene()->addPixmap(QPixmap::fromImage(PageImage(*page)));
    scene()->setSceneRect(FItem->boundingRect());
  } else {
    scene()->setSceneRect({});
  }
  if (FStretch) Fit();
}

bool TScanImageView::HasImage() const { return FItem != nullptr; }

void TScanImageView::ZoomBy(double factor) {
  // Leaving stretch first brings the scroll bars back, so the zoomed page can be scrolled.
  if (FStretch) SetStretch(false);
  scale(factor, factor);
}

void TScanImageView::SetPanning(bool panning) {
  setDragMode(panning ? QGraphicsView::ScrollHandDrag : QGraphicsView::RubberBandDrag);
}

void TScanImageView::SetStretch(bool stretch) {
  FStretch = stretch;
  // Fitted, the page needs no scroll bars; they would only take its room.
  const Qt::ScrollBarPolicy bars = stretch ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
  setHorizontalScrollBarPolicy(bars);
  setVerticalScrollBarPolicy(bars);
  if (stretch) Fit();
}

void TScanImageView::ZoomToRect(const QRectF &sceneRect) {
  // As in ZoomBy, stretch is left first so this zoom is not undone by the next resize.
  if (FStretch) SetStretch(false);
  fitInView(sceneRect, Qt::KeepAspectRatio);
}

void TScanImageView::Fit() {
  // With no page shown there is nothing to fit.
  if (FItem) fitInView(FItem, Qt::KeepAspectRatio);
}

void TScanImageView::resizeEvent(QResizeEvent *event) {
  QGraphicsView::resizeEvent(event);
  if (FStretch) Fit();
}
