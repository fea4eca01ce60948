#include "BrandArt.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {
QColor BrandColor(bool mainEdition) { return mainEdition ? QColor(30, 90, 160) : QColor(200, 120, 20); }

// A sheet with a column of bubbles, one of them filled.
void DrawSheet(QPainter &p, QRectF r, QColor color) {
  p.setPen(QPen(color.darker(130), 2));
  p.setBrush(Qt::white);
  p.drawRoundedRect(r, 6, 6);
  double d = r.width() / 6;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      QRectF b(r.left() + d * (col + 1) - d / 3, r.top() + r.height() * (row + 1) / 5 - d / 3, d * 2 / 3, d * 2 / 3);
      p.setBrush(col == (row * 3 + 1) % 4 ? color : Qt::white);
      p.drawEllipse(b);
    }
}
} // namespace

QPixmap BrandLogo(bool mainEdition, int width, int height) {
  QPixmap pm(width, height);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QColor c = BrandColor(mainEdition);
  DrawSheet(p, QRectF(4, 4, height * 0.75, height - 8), c);
  QFont f = p.font();
  f.setPointSizeF(height / 4.0);
  f.setBold(true);
  p.setFont(f);
  p.setPen(c);
  p.drawText(QRectF(height * 0.85, 0, width - height * 0.85, height), Qt::AlignVCenter | Qt::AlignLeft,
             mainEdition ? "Tallymere" : "Brightfold");
  return pm;
}

QPixmap ScanPlaceholder(bool mainEdition, bool master, int width, int height) {
  QPixmap pm(width, height);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QColor c = BrandColor(mainEdition);
  DrawSheet(p, QRectF(width / 2.0 - height * 0.3, 10, height * 0.6, height * 0.75), c);
  p.setPen(c.darker(120));
  QFont f = p.font();
  f.setPointSize(11);
  p.setFont(f);
  p.drawText(QRectF(0, height * 0.8, width, height * 0.2), Qt::AlignCenter,
             master ? "Scan or open the master answer sheet" : "Scan or open the students' sheets");
  return pm;
}

QPixmap AboutGlyph(bool mainEdition) {
  QPixmap pm(20, 20);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(BrandColor(mainEdition));
  p.setPen(Qt::NoPen);
  p.drawEllipse(1, 1, 18, 18);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(13);
  p.setFont(f);
  p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, "i");
  return pm;
}
