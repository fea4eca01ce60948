/*
 * Builds the parts every report header uses. It sets the title, font and first cursor line, lays
 * out label/value rows at fixed inch positions, loads the optional .BMP or .JPG picture after Qt
 * has checked that it decodes, renders the edition logo to PNG, and formats ISO dates with the
 * user's locale.
 */
#include "uReportHeader.h"

#include "ReportGuiApp.h"
#include "TextCase.h"
#include "uEditionLogo.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <algorithm>
#include <filesystem>

void BeginReportHeader(TReportCanvas &c, const std::string &title) {
  c.SetTopMargin(0.25);
  c.SetFont("Arial", 18);
  c.Home();
  c.PrintCenter(title, c.PageWidth() / 2);
  c.NewLine();
  c.NewLine();
  c.SetFont("Arial", 14);
  c.NewLine();
}

void ReportHeaderRow(TReportCanvas &c, const std::string &leftLabel, const std::string &leftValue,
                     const std::string &rightLabel, const std::string &rightValue, double leftValueEnd) {
  // Values stop short of what follows them on the line: the right label, the
  // page's margin, or the given end.
  constexpr double kGap = 0.1;
  const double pageEnd = c.PageWidth() - c.MarginRight;
  double end = leftValueEnd > 0 ? leftValueEnd : pageEnd;
  // The right label ends at 6.75, so the left value must stop kGap before the label begins. A
  // label 1.0 wide gives end ≤ 5.65, which leaves 3.4 inches for the value from 2.25.
  if (!rightLabel.empty()) end = std::min(end, 6.75 - c.TextWidth(rightLabel) - kGap);
  c.PrintRight(leftLabel, 2.2);
  c.PrintLeftWithin(leftValue, 2.25, end - 2.25);
  if (!rightLabel.empty()) {
    c.PrintRight(rightLabel, 6.75);
    c.PrintLeftWithin(rightValue, 6.8, pageEnd - 6.8);
  }
  c.NewLine();
}

std::vector<uint8_t> LoadReportPicture(const std::string &fileName) {
  std::string name = Trim(fileName);
  if (name.empty()) return {};
  std::string ext = UpperCase(std::filesystem::path(name).extension().string());
  // The extension is uppercased, so ".jpg" and ".Bmp" pass, while ".jpeg" and ".png" give nothing.
  if (ext != ".BMP" && ext != ".JPG") return {};
  QFile file(QString::fromStdString(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  // A GUI application object is ensured before Qt decodes the bytes.
  EnsureGuiApplication();
  // Bytes that Qt cannot decode give nothing, so a renamed file that holds no picture is dropped.
  if (QImage::fromData(bytes).isNull()) return {};
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> EditionLogoPng(bool mainEdition) {
  EnsureGuiApplication();
  // The logo is drawn at 428 by 300 pixels.
  QImage logo = EditionLogoImage(mainEdition, 428, 300);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  logo.save(&buffer, "PNG");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string ReportDateText(const std::string &isoDate) {
  QDate date = QDate::fromString(QString::fromStdString(Trim(isoDate)), Qt::ISODate);
  // Text that is not a valid ISO date comes back exactly as given, untrimmed.
  if (!date.isValid()) return isoDate;
  return QLocale::system().toString(date, QLocale::ShortFormat).toStdString();
}
