// A real print: a sheet sent through QPrinter to the CUPS queue "PDF"
// (cups-pdf), the PDF it produced rendered at 200 dpi and read back as a
// blank sheet. Skipped where no such queue runs.
#if TALLYMERE_HAVE_RECOGNITION
#include "PdfTestPages.h"
#include "ReportGuiApp.h"
#include "ReportPrint.h"
#include "uImageScore.h"
#include "uSheetLayout.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {
// cups-pdf writes into the submitting user's ~/PDF, naming the file after
// the job title.
QString FindPrintedFile(const QString &token, int waitSeconds) {
  QDir dir(QString::fromLocal8Bit(getpwuid(getuid())->pw_dir) + "/PDF");
  for (int i = 0; i < waitSeconds * 10; ++i) {
    for (const QFileInfo &f : dir.entryInfoList({"*" + token + "*.pdf"}, QDir::Files))
      if (f.size() > 0) {
        QThread::msleep(300); // let the writer finish
        return f.absoluteFilePath();
      }
    QThread::msleep(100);
  }
  return {};
}
} // namespace

TEST(SheetPrint, PrintedThroughCupsReadsBackBlank) {
  EnsureGuiApplication();
  if (!QPrinterInfo::availablePrinterNames().contains("PDF"))
    GTEST_SKIP() << "no CUPS queue \"PDF\" (scripts/start-services starts one when run as root)";
  QString token =
      QString("tallymere-sheet-%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName("PDF");
  printer.setDocName(token);
  // The queue's own paper (A4 on a stock cups-pdf): the layout centres itself on it.
  TReportDoc doc = LayoutAnswerSheets(4, 110, PrinterPaperWidth(printer), PrinterPaperHeight(printer));
  PrintReport(doc, printer);

  QString path = FindPrintedFile(token, 60);
  ASSERT_FALSE(path.isEmpty()) << "cups-pdf wrote no file for " << token.toStdString();
  ASSERT_EQ(PdfPageCount(path.toStdString()), 1);
  TImagePages image{PdfPageToBits(path.toStdString(), 0, 200)};
  QFile::remove(path);
  TImageScore score;
  score.SetRows(59);
  score.SetPositions(15);
  score.SetAMThreshold(22.0);
  score.SetRMThreshold(70.0);
  score.Recognise(image);
  const auto &lines = score.PageLines(1);
  ASSERT_EQ(lines.size(), 59u);
  for (int r = 0; r < 59; ++r) {
    EXPECT_NE(lines[r], "x") << "row " << r + 1;
    // Bubbles only: identification rows C-G, question rows B-G, right column J-O.
    for (char c : lines[r])
      EXPECT_FALSE((c >= 'C' && c <= 'G') || (c >= 'J' && c <= 'O') || (c == 'B' && r >= 8))
          << "row " << r + 1 << ": " << lines[r];
  }
}
#endif
