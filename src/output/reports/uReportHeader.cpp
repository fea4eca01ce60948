#include "uReportHeader.h"

#include "ReportGuiApp.h"
#include "TextCase.h"
#include "uEditionLogo.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLocale>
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
                     const std::string &rightLabel, const std::string &rightValue) {
  c.PrintRight(leftLabel, 2.2);
  c.PrintLeft(leftValue, 2.25);
  if (!rightLabel.empty()) {
    c.PrintRight(rightLabel, 6.75);
    c.PrintLeft(rightValue, 6.8);
  }
  c.NewLine();
}

std::vector<uint8_t> LoadReportPicture(const std::string &fileName) {
  std::string name = Trim(fileName);
  if (name.empty()) return {};
  std::string ext = UpperCase(std::filesystem::path(name).extension().string());
  if (ext != ".BMP" && ext != ".JPG") return {};
  QFile file(QString::fromStdString(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  EnsureGuiApplication();
  if (QImage::fromData(bytes).isNull()) return {};
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> EditionLogoPng(bool mainEdition) {
  EnsureGuiApplication();
  QImage logo = EditionLogoImage(mainEdition, 428, 300);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  logo.save(&buffer, "PNG");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string ReportDateText(const std::string &isoDate) {
  QDate date = QDate::fromString(QString::fromStdString(Trim(isoDate)), Qt::ISODate);
  if (!date.isValid()) return isoDate;
  return QLocale::system().toString(date, QLocale::ShortFormat).toStdString();
}
