#include "ReportFonts.h"

#include "ReportGuiApp.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>

namespace {
// Measuring happens on a fine raster so that widths do not depend on a
// screen's resolution.
constexpr int kMeasureDpi = 1200;

const QImage &MeasureDevice() {
  static QImage image = [] {
    QImage i(1, 1, QImage::Format_Grayscale8);
    int dotsPerMeter = static_cast<int>(kMeasureDpi / 0.0254 + 0.5);
    i.setDotsPerMeterX(dotsPerMeter);
    i.setDotsPerMeterY(dotsPerMeter);
    return i;
  }();
  return image;
}

QString FamilyFor(const std::string &family) {
  QString wanted = QString::fromStdString(family);
  if (wanted.compare("Arial", Qt::CaseInsensitive) != 0) return wanted;
  static const QString resolved = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char *name : {"Arial", "Liberation Sans", "Arimo", "Nimbus Sans", "Helvetica"})
      if (installed.contains(name, Qt::CaseInsensitive)) return QString(name);
    return QString("Arial");
  }();
  return resolved;
}

QFontMetricsF Metrics(const TFont &font) {
  EnsureGuiApplication();
  return QFontMetricsF(ReportQFont(font), &MeasureDevice());
}
} // namespace

QFont ReportQFont(const TFont &f) {
  EnsureGuiApplication();
  QFont font(FamilyFor(f.Family));
  font.setPointSizeF(f.Size);
  font.setBold(f.Bold);
  font.setItalic(f.Italic);
  return font;
}

double ReportTextWidth(const TFont &font, const std::string &text) {
  return Metrics(font).horizontalAdvance(QString::fromStdString(text)) / kMeasureDpi;
}

double ReportLineHeight(const TFont &font) { return Metrics(font).lineSpacing() / kMeasureDpi; }

double ReportAscent(const TFont &font) { return Metrics(font).ascent() / kMeasureDpi; }
