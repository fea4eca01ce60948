/*
 * Draws the edition's pictures at run time. The logo comes from the edition's logo image. The
 * placeholder and the about glyph are painted in the edition's brand colour onto transparent
 * pixmaps.
 */
#include "BrandArt.h"

#include "uEditionLogo.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

QPixmap BrandLogo(bool mainEdition, int width, int height) {
  return QPixmap::fromImage(EditionLogoImage(mainEdition, width, height));
}

QPixmap ScanPlaceholder(bool mainEdition, bool master, int width, int height) {
  QPixmap pm(width, height);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QColor c = BrandColor(mainEdition);
  // The sheet is centred across the width, 0.6 of the height wide and 0.75 of it tall, 10 pixels
  // from the top. With height 200 it is 120 by 150 and starts at x = width/2 - 60.
  DrawBrandSheet(p, QRectF(width / 2.0 - height * 0.3, 10, height * 0.6, height * 0.75), c);
  p.setPen(c.darker(120));
  QFont f = p.font();
  f.setPointSize(11);
  p.setFont(f);
  // The caption fills the bottom fifth of the picture, centred.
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
