/*
 * Draws a TReportPage with a QPainter, turning inches into device pixels by the device's logical
 * DPI. When snapping, positions are truncated to whole pixels, for output that must land on exact
 * pixels. DrawPage sends each item to its Draw overload, and a cell reuses the rectangle, line and
 * text overloads. TPictureCache decodes each distinct picture once, keyed by a hash of its bytes.
 */
#include "TReportPainter.h"

#include "ReportFonts.h"
#include "ReportTextRuns.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <string_view>

namespace {
// TRgb has no alpha, so full opacity is forced: 0x00FF00 becomes opaque green.
QColor ToColor(TRgb c) { return QColor::fromRgb(0xFF000000u | c); }

QFont ToFont(const TFont &f) { return ReportQFont(f); }
} // namespace

QImage TPictureCache::Image(const std::vector<uint8_t> &data) {
  const size_t key =
      std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char *>(data.data()), data.size()));
  // Equal hashes are compared byte for byte, so pictures whose hashes collide never share an
  // image.
  auto [first, last] = FEntries.equal_range(key);
  for (auto it = first; it != last; ++it)
    if (it->second.Data == data) return it->second.Image;
  // A picture that fails to decode is cached too, as a null image.
  QImage image = QImage::fromData(data.data(), static_cast<int>(data.size()));
  // Rather than evicting one entry, the whole cache is emptied once it holds kMostPictures.
  if (FEntries.size() >= kMostPictures) FEntries.clear();
  FEntries.emplace(key, TEntry{data, image});
  return image;
}

TReportPainter::TReportPainter(QPainter &painter, bool snapToPixels, TPictureCache *pictures)
    : FPainter(painter), FSnap(snapToPixels), FPictures(pictures), FDpiX(painter.device()->logicalDpiX()),
      FDpiY(painter.device()->logicalDpiY()) {}

// Sums of inches such as 0.7 + 2/6 can land a hair below the whole pixel
// they stand for (154.99999999999997 at 150 dpi); such values count as that
// pixel before truncation.
static double Snap(double v) { return std::trunc(v + 1e-7); }

// 0.5 inch at 150 dpi gives 75 pixels. Without snapping, fractions of a pixel are kept.
double TReportPainter::Dx(double inches) const { return FSnap ? Snap(inches * FDpiX) : inches * FDpiX; }

double TReportPainter::Dy(double inches) const { return FSnap ? Snap(inches * FDpiY) : inches * FDpiY; }

void TReportPainter::DrawPage(const TReportPage &page) {
  FPainter.save();
  // Antialiasing is off when snapping, so edges cover whole pixels instead of blending into their
  // neighbours.
  FPainter.setRenderHint(QPainter::Antialiasing, !FSnap);
  // Items are drawn in the order they were added, so later ones paint over earlier ones.
  for (const auto &item : page.Items()) std::visit([this](const auto &i) { Draw(i); }, item);
  FPainter.restore();
}

// A width of 0 is one device pixel; dots are one pen width long with equal gaps.
void TReportPainter::UsePen(const TPen &pen) {
  // 0.01 inch at 300 dpi gives 3 pixels. Any positive width thinner than one pixel is widened to
  // 1. Only the horizontal DPI is used.
  double width = pen.Width > 0 ? std::max(1.0, pen.Width * FDpiX) : 1.0;
  QPen qpen(ToColor(pen.Color), width);
  // Qt measures dash patterns in pen widths, so this gives one width of dot and one width of gap.
  if (pen.Style == TPenStyle::Dotted) qpen.setDashPattern({1.0, 1.0});
  qpen.setCapStyle(Qt::FlatCap);
  qpen.setJoinStyle(Qt::MiterJoin);
  FPainter.setPen(qpen);
  FPainter.setBrush(Qt::NoBrush);
}

void TReportPainter::Draw(const TRectItem &r) {
  QRectF area(QPointF(Dx(r.X1), Dy(r.Y1)), QPointF(Dx(r.X2), Dy(r.Y2)));
  double rx = Dx(r.CornerW) / 2, ry = Dy(r.CornerH) / 2;
  // The corners are rounded only when both radii are positive.
  bool rounded = rx > 0 && ry > 0;
  if (r.Filled) {
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(ToColor(r.Fill));
    if (rounded)
      FPainter.drawRoundedRect(area, rx, ry);
    else
      FPainter.fillRect(area, ToColor(r.Fill));
  }
  if (!r.Outlined) return;
  UsePen(r.Pen);
  // The outline lies inside the area, as a filled rectangle's edge does: with
  // whole pixels that means through the centres of the border pixels.
  double half = FPainter.pen().widthF() / 2;
  // A 1-pixel pen is moved in by 0.5 on each side, so its stroke stays within the filled area.
  QRectF edge = area.adjusted(half, half, -half, -half);
  if (rounded)
    FPainter.drawRoundedRect(edge, rx, ry);
  else
    FPainter.drawRect(edge);
}

void TReportPainter::Draw(const TLineItem &l) {
  UsePen(l.Pen);
  // Whole-pixel lines go through pixel centres so that they cover the
  // pixel row or column they were placed on.
  double c = FSnap ? 0.5 : 0;
  // Shifting by half a pixel centres the line on the pixel row or column that the truncated
  // position names.
  FPainter.drawLine(QPointF(Dx(l.X1) + c, Dy(l.Y1) + c), QPointF(Dx(l.X2) + c, Dy(l.Y2) + c));
}

void TReportPainter::Draw(const TTextItem &t) {
  double width = 0;
  for (const auto &span : t.Spans)
    width += QFontMetricsF(ToFont(span.Font), FPainter.device()).horizontalAdvance(QString::fromStdString(span.Text));
  // The widths are measured with the device's font metrics, in pixels, and the start sits left of
  // the anchor by the whole width or by half of it.
  double x = t.Align == TTextAlign::Right ? -width : t.Align == TTextAlign::Center ? -width / 2 : 0;
  FPainter.save();
  FPainter.setRenderHint(QPainter::TextAntialiasing, true);
  // The anchor is converted without Dx and Dy, so text keeps its fractional position even when
  // snapping.
  FPainter.translate(t.X * FDpiX, t.Y * FDpiY);
  // Qt's positive angles turn clockwise with y pointing down, so the sign is flipped. QuarterTurns
  // 1 gives -90, and the text reads upwards.
  FPainter.rotate(-90.0 * t.QuarterTurns);
  FPainter.setPen(ToColor(t.Color));
  for (const auto &span : t.Spans) {
    QFont font = ToFont(span.Font);
    QString text = QString::fromStdString(span.Text);
    FPainter.setFont(font);
    FPainter.drawText(QPointF(x, 0), text);
    // Each span starts where the one before it ended, measured in that span's own font.
    x += QFontMetricsF(font, FPainter.device()).horizontalAdvance(text);
  }
  FPainter.restore();
}

void TReportPainter::Draw(const TPictureItem &p) {
  // Without a cache, each picture is decoded on every draw.
  const QImage image =
      FPictures ? FPictures->Image(p.Data) : QImage::fromData(p.Data.data(), static_cast<int>(p.Data.size()));
  if (image.isNull()) return;
  FPainter.drawImage(QRectF(QPointF(Dx(p.X1), Dy(p.Y1)), QPointF(Dx(p.X2), Dy(p.Y2))), image);
}

void TReportPainter::Draw(const TCellItem &c) {
  if (c.Filled) {
    TRectItem fill;
    fill.X1 = c.X1, fill.Y1 = c.Y1, fill.X2 = c.X2, fill.Y2 = c.Y2;
    fill.Filled = true;
    fill.Fill = c.Fill;
    // The fill is drawn before the border lines so the lines lie on top of it.
    Draw(fill);
  }
  // The border lines use the default pen, the thinnest line the device draws.
  if (c.Left) Draw(TLineItem{c.X1, c.Y1, c.X1, c.Y2, {}});
  if (c.Right) Draw(TLineItem{c.X2, c.Y1, c.X2, c.Y2, {}});
  if (c.Top) Draw(TLineItem{c.X1, c.Y1, c.X2, c.Y1, {}});
  if (c.Bottom) Draw(TLineItem{c.X1, c.Y2, c.X2, c.Y2, {}});
  const TTextItem text = CellTextItem(c);
  FPainter.save();
  // Clipping to the box keeps even a text wider than the cell inside it.
  FPainter.setClipRect(QRectF(QPointF(Dx(c.X1), Dy(c.Y1)), QPointF(Dx(c.X2), Dy(c.Y2))));
  Draw(text);
  FPainter.restore();
}
