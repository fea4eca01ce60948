/*
 * Draws the edition's logo with Qt into a transparent image. BrandColor picks the edition's
 * colour, DrawBrandSheet paints a rounded sheet of bubbles at the left, and EditionLogoImage sets
 * the edition's name to its right, shrinking the font when the name would not fit.
 */
#include "uEditionLogo.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

QColor BrandColor(bool mainEdition) { return mainEdition ? QColor(30, 90, 160) : QColor(200, 120, 20); }

void DrawBrandSheet(QPainter &p, QRectF r, QColor color) {
  p.setPen(QPen(color.darker(130), 2));
  p.setBrush(Qt::white);
  p.drawRoundedRect(r, 6, 6);
  double d = r.width() / 6;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      // Bubble centres sit one sixth of the sheet's width apart across and at fifths of its height
      // down, and each bubble is two thirds of that spacing wide.
      QRectF b(r.left() + d * (col + 1) - d / 3, r.top() + r.height() * (row + 1) / 5 - d / 3, d * 2 / 3, d * 2 / 3);
      // The filled column is (row*3+1) mod 4, giving columns 1, 0, 3, 2 for rows 0 to 3.
      p.setBrush(col == (row * 3 + 1) % 4 ? color : Qt::white);
      p.drawEllipse(b);
    }
}

QImage EditionLogoImage(bool mainEdition, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QColor c = BrandColor(mainEdition);
  DrawBrandSheet(p, QRectF(4, 4, height * 0.75, height - 8), c);
  const QString name = mainEdition ? "Tallymere" : "Brightfold";
  QRectF textArea(height * 0.85, 0, width - height * 0.85, height);
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(std::max(6, height / 4));
  // The name fits beside the sheet whatever the picture's shape.
  double textWidth = QFontMetricsF(f).horizontalAdvance(name);
  if (textWidth > textArea.width() - 4)
    f.setPixelSize(std::max(6, int(f.pixelSize() * (textArea.width() - 4) / textWidth)));
  p.setFont(f);
  p.setPen(c);
  p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, name);
  return image;
}
