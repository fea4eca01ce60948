/*
 * Keeps the last camera frame, the sheet's corners and a note, and each setter stores its value
 * and schedules a repaint. paintEvent fills black, draws the frame scaled into the view with its
 * aspect ratio kept and centred, and outlines the corners scaled the same way.
 */
#include "TCameraView.h"

#include <QPainter>
#include <QPolygonF>

TCameraView::TCameraView(QWidget *parent) : QWidget(parent) {
  setMinimumSize(320, 240);
  // Every pixel is painted here, starting with the black fill, so Qt need not clear the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCameraView::SetPicture(const QImage &picture) {
  FPicture = picture;
  update();
}

void TCameraView::SetSheet(const std::optional<std::array<double, 8>> &corners, bool steady) {
  FCorners = corners;
  FSteady = steady;
  update();
}

void TCameraView::SetNote(const QString &note) {
  FNote = note;
  update();
}

void TCameraView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (FPicture.isNull()) {
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, FNote);
    return;
  }
  // For example, a 640×480 frame in an 800×800 view fits as 800×600 and is placed at (0, 100).
  const QSize fitted = FPicture.size().scaled(size(), Qt::KeepAspectRatio);
  const QRectF target(QPointF((width() - fitted.width()) / 2.0, (height() - fitted.height()) / 2.0), fitted);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, FPicture);
  if (!FCorners) return;
  // One scale serves both axes because the aspect ratio is kept: in the example it is 1.25, so
  // corner (100, 40) is drawn at (125, 150).
  const double scale = target.width() / FPicture.width();
  QPolygonF outline;
  for (int i = 0; i < 8; i += 2)
    outline << target.topLeft() + QPointF((*FCorners)[i] * scale, (*FCorners)[i + 1] * scale);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(FSteady ? QColor(0, 200, 0) : QColor(255, 140, 0), 3));
  painter.drawPolygon(outline);
}
