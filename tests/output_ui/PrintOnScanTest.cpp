// Print-on-scan: a sheet that completes its student's record prints that
// student's report at once on the "Print to:" printer, or on the default
// printer when that one is gone. A real print through the CUPS queue "PDF"
// (cups-pdf); skipped where no such queue runs.
#include "EUserError.h"
#include "PdfTestPages.h"
#include "SheetRows.h"
#include "TRpReportOutput.h"
#include "TScriptedPrompts.h"
#include "uScanLine.h"
#include "uTestWork.h"

#include <QDir>
#include <QPrinterInfo>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {
std::string Line(const std::string &id, int answer) {
  TSheetRows rows(5);
  rows.Id(id);
  rows.MarkAll(5, answer);
  return ConvertRowsToLine(rows.Rows, 5);
}

// The wizard up to Scan Tests with a master of all A.
void ToScanTests(TTestWork &w, bool printOnScan, const std::string &printTo) {
  w.FormNumberChanged("32405");
  w.TestNameText = "Print test";
  w.RelevantQuestionsText = "5";
  w.UseSoundsChecked = false;
  w.PrintOnScanChecked = printOnScan;
  w.PrintToText = printTo;
  w.ConfigurationNext();
  w.PointValuesNext();
  w.Session.IngestMasterLine(Line("00000", 1));
  w.ScanMasterNext();
}

// Files cups-pdf wrote since `since` into the submitting user's ~/PDF.
QStringList PrintedSince(const QDateTime &since, int waitSeconds) {
  QDir dir(QString::fromLocal8Bit(getpwuid(getuid())->pw_dir) + "/PDF");
  for (int i = 0; i < waitSeconds * 10; ++i) {
    QStringList found;
    for (const QFileInfo &f : dir.entryInfoList({"*ReportPrinter*.pdf"}, QDir::Files))
      if (f.lastModified() >= since && f.size() > 0) found << f.absoluteFilePath();
    if (!found.isEmpty()) {
      QThread::msleep(500); // let the writer finish
      return found;
    }
    QThread::msleep(100);
  }
  return {};
}
} // namespace

TEST(PrintOnScan, OnlyCompletedRecordsPrintAndOnlyWhenSwitchedOn) {
  std::vector<std::string> printed;
  TWizardServices services;
  services.PrintReport = [&](const std::string &title, const TReportMaker &make, const std::string &printer) {
    TReportDoc doc = make(8.5, 11);
    printed.push_back(title + " on " + printer + ": " + std::to_string(doc.PageCount()) + " page");
  };
  for (bool on : {false, true}) {
    TScriptedPrompts prompts;
    TSilentSound sound;
    printed.clear();
    TTestWork w(prompts, sound, services, "", true);
    ToScanTests(w, on, "Office");
    w.Session.IngestStudentLine(Line("12345", 1));
    EXPECT_EQ(printed,
              on ? std::vector<std::string>{"ReportPrinter Report on Office: 1 page"} : std::vector<std::string>{});
  }
}

// Without a printer a run over many sheets says so once, at its end, with
// the way to go on without printing; a single sheet says so at once.
TEST(PrintOnScan, AFailedPrintIsShownOncePerRunWithTheWayOut) {
  TWizardServices services;
  services.PrintReport = [](const std::string &, const TReportMaker &, const std::string &) {
    throw EUserError("No printers installed!");
  };
  TScriptedPrompts prompts;
  TSilentSound sound;
  TTestWork w(prompts, sound, services, "", true);
  ToScanTests(w, true, "Office");
  const std::string failed = "No printers installed!\r\n" + kPrintOnScanHint;
  w.Session.IngestStudentLine(Line("10001", 1));
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{failed});
  prompts.Clear();
  w.Session.BeginSheetRun();
  for (const std::string id : {"10002", "10003", "10004"}) {
    w.Session.SetSheetNote("File: " + id + ".tif");
    w.Session.IngestStudentLine(Line(id, 1));
  }
  EXPECT_TRUE(prompts.Messages().empty());
  w.Session.EndSheetRun();
  EXPECT_EQ(prompts.Messages(), std::vector<std::string>{failed + "\r\nFile: 10002.tif\r\n\r\nThe same for 2 more "
                                                                  "sheets:\r\nFile: 10003.tif\r\nFile: 10004.tif"});
}

TEST(PrintOnScan, PrintsOnTheDefaultPrinterWhenTheChosenOneIsGone) {
  if (!QPrinterInfo::availablePrinterNames().contains("PDF") || QPrinterInfo::defaultPrinterName() != "PDF")
    GTEST_SKIP() << "no default CUPS queue \"PDF\" (scripts/start-services starts one when run as root)";
  TScriptedPrompts prompts;
  TSilentSound sound;
  TWizardServices services;
  services.PrintReport = PrintReportDirect;
  TTestWork w(prompts, sound, services, "", true);
  ToScanTests(w, true, "Printer that was removed");
  const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
  w.Session.IngestStudentLine(Line("12345", 2));
  EXPECT_TRUE(prompts.Messages().empty());
  QStringList files = PrintedSince(start, 60);
  ASSERT_EQ(files.size(), 1) << "cups-pdf wrote no report";
  EXPECT_EQ(PdfPageCount(files[0].toStdString()), 1);
  // The page carries the report's picture: ink in the header and the table.
  TBitPage page = PdfPageToBits(files[0].toStdString(), 0, 50);
  EXPECT_GT(page.CountBlack(0, 0, page.Width(), page.Height() / 4), 100);
  QFile::remove(files[0]);
}
