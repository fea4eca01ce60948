/*
 * Measures report text in inches and builds the QFont the renderers draw with. All measuring uses
 * Qt font metrics taken on a one-pixel 1200 dpi image, so every pixel value divided by 1200 is a
 * length in inches. Metrics keeps one QFontMetricsF for each family, size, bold and italic
 * combination, which the width, line-height and ascent functions share. FitText first tries the
 * text as given, then shrinks the font in half-point steps down to 70 %, then trims characters and
 * adds an ellipsis.
 */
#include "ReportFonts.h"

#include "ReportGuiApp.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <map>
#include <tuple>

namespace {
// Measuring happens on a fine raster so that widths do not depend on a
// screen's resolution.
constexpr int kMeasureDpi = 1200;

const QImage &MeasureDevice() {
  static QImage image = [] {
    QImage i(1, 1, QImage::Format_Grayscale8);
    // 1200 / 0.0254 = 47244.09, rounded to 47244 dots per meter; at this density a 12 pt font is
    // 200 pixels high.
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
  // Worked out once per process and for any spelling of Arial; it falls back to "Arial" when no
  // family on the list is installed.
  static const QString resolved = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char *name : {"Arial", "Liberation Sans", "Arimo", "Nimbus Sans", "Helvetica"})
      if (installed.contains(name, Qt::CaseInsensitive)) return QString(name);
    return QString("Arial");
  }();
  return resolved;
}

// Reports measure a handful of fonts many thousand times: each font's
// metrics are made once.
const QFontMetricsF &Metrics(const TFont &font) {
  // Qt needs the GUI application to exist before any QFontMetricsF is made.
  EnsureGuiApplication();
  using TKey = std::tuple<std::string, double, bool, bool>;
  static std::map<TKey, QFontMetricsF> made;
  TKey key{font.Family, font.Size, font.Bold, font.Italic};
  auto it = made.find(key);
  // The key holds the family as asked for, not the resolved one, so "Arial" and "arial" get
  // separate entries.
  if (it == made.end()) it = made.emplace(key, QFontMetricsF(ReportQFont(font), &MeasureDevice())).first;
  return it->second;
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
  // For example, an advance of 2400 pixels is 2400 / 1200 = 2 inches.
  return Metrics(font).horizontalAdvance(QString::fromStdString(text)) / kMeasureDpi;
}

double ReportLineHeight(const TFont &font) { return Metrics(font).lineSpacing() / kMeasureDpi; }

double ReportAscent(const TFont &font) { return Metrics(font).ascent() / kMeasureDpi; }

namespace {
// The text without its last character (of one to four bytes).
std::string DropLastCharacter(const std::string &text) {
  size_t end = text.size();
  while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
  return text.substr(0, end > 0 ? end - 1 : 0);
}
} // namespace

TTextSpan FitText(const TFont &font, const std::string &text, double width) {
  TTextSpan span{text, font};
  if (ReportTextWidth(font, text) <= width) return span;
  // For a 10 pt font the sizes tried are 9.5, 9, and so on down to 7. The 1e-9 keeps the step to
  // exactly 7 from failing on rounding.
  const double smallest = font.Size * 0.7;
  while (span.Font.Size - 0.5 >= smallest - 1e-9 && ReportTextWidth(span.Font, text) > width) span.Font.Size -= 0.5;
  if (ReportTextWidth(span.Font, text) <= width) return span;
  const std::string ellipsis = "\xE2\x80\xA6";
  std::string cut = text;
  while (!cut.empty() && ReportTextWidth(span.Font, cut + ellipsis) > width) cut = DropLastCharacter(cut);
  // When not even one character fits beside the ellipsis, the span is empty rather than a lone
  // ellipsis.
  span.Text = cut.empty() ? std::string() : cut + ellipsis;
  return span;
}
