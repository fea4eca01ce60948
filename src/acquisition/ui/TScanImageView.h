#pragma once
// The scanning window's image view: shows a one-bit page, zooms by a factor,
// zooms to a dragged rectangle or pans with the mouse, and fits the page to
// the view keeping its aspect ratio while stretching is on.
#include "TBitPage.h"

#include <QGraphicsView>
#include <QImage>

class QGraphicsPixmapItem;

// The page as a monochrome image (white background, black ink).
QImage PageImage(const TBitPage &page);

class TScanImageView : public QGraphicsView {
  Q_OBJECT
public:
  explicit TScanImageView(QWidget *parent = nullptr);

  void SetPage(const TBitPage *page); // null empties the view
  bool HasImage() const;
  void ZoomBy(double factor);
  double Zoom() const { return transform().m11(); }
  void SetPanning(bool panning); // else dragging a rectangle zooms to it
  void SetStretch(bool stretch);
  bool Stretch() const { return FStretch; }
  void ZoomToRect(const QRectF &sceneRect);

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void Fit();
  QGraphicsPixmapItem *FItem = nullptr;
  bool FStretch = false;
  QRectF FLastBand;
};
