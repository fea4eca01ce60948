/*
 * Draws reports through a QPainter onto a QPrinter or a QPdfWriter. TPrinterPageSink and
 * TPdfFileWriter both start their painter when they are made, draw each page with TReportPainter,
 * and start a new page before every page but the first, so pages can be drawn as they come. For
 * PDF files the writer writes into TOutFileDevice, which routes the bytes into a TReportOutFile
 * and keeps the first exception until Commit. PrintReport feeds every page of a finished document
 * to a printer sink.
 */
#include "ReportPrint.h"

#include "EUserError.h"
#include "ReportFiles.h"
#include "ReportGuiApp.h"
#include "TReportPainter.h"

#include <QIODevice>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <exception>

TPrinterPageSink::TPrinterPageSink(QPrinter &printer) : FPrinter(printer) {
  EnsureGuiApplication();
  // With full-page mode on, drawing coordinates start at the corner of the paper, not of the
  // printable area.
  printer.setFullPage(true);
  if (!FPainter.begin(&printer)) throw EUserError("Cannot print to \"" + printer.printerName().toStdString() + "\".");
}

void TPrinterPageSink::AddPage(const TReportPage &page) {
  // A new page is started only between pages; starting one before the first would give a blank
  // leading sheet.
  if (!FFirst) FPrinter.newPage();
  FFirst = false;
  TReportPainter(FPainter, false, &FPictures).DrawPage(page);
}

void TPrinterPageSink::Finish() {
  // Ends the painter only while it is active, so a second call does nothing.
  if (FPainter.isActive()) FPainter.end();
}

void PrintReport(const TReportDoc &doc, QPrinter &printer) {
  // A document name the caller set is kept.
  if (printer.docName().isEmpty()) printer.setDocName(QString::fromStdString(doc.Title));
  TPrinterPageSink sink(printer);
  for (const TReportPage &page : doc.Pages()) sink.AddPage(page);
  sink.Finish();
}

namespace {
// What the PDF writer writes lands in the report's safe file; the first
// failed write is kept and raised when the file is finished, since the
// writer itself does not look at its device's answers.
class TOutFileDevice : public QIODevice {
public:
  // The device is opened here, because a QIODevice that is not open refuses writes.
  explicit TOutFileDevice(const std::string &target) : FFile(target) { open(QIODevice::WriteOnly); }
  void Commit() {
    if (FFailure) std::rethrow_exception(FFailure);
    FFile.Commit();
  }

protected:
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(const char *data, qint64 length) override {
    // After the first failure, every later write returns -1 and leaves the file alone.
    if (FFailure) return -1;
    try {
      FFile.Write(std::string_view(data, static_cast<size_t>(length)));
      return length;
    } catch (...) {
      FFailure = std::current_exception();
      return -1;
    }
  }

private:
  TReportOutFile FFile;
  std::exception_ptr FFailure;
};

class TPdfFileWriter : public TReportFileWriter {
public:
  // FDevice is declared before FWriter, so it is built before the writer that points at it and
  // destroyed after it.
  TPdfFileWriter(const std::string &path, const TReportFileShape &shape) : FDevice(path), FWriter(&FDevice) {
    FWriter.setPageSize(QPageSize(QSizeF(shape.PaperWidth, shape.PaperHeight), QPageSize::Inch));
    FWriter.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Sets the resolution of the painter's coordinates on the PDF page.
    FWriter.setResolution(600);
    FWriter.setTitle(QString::fromStdString(shape.Title));
    FWriter.setCreator("Tallymere");
    if (!FPainter.begin(&FWriter)) throw EUserError(CannotWriteFileMessage(path, "the PDF could not be started"));
  }

  void AddPage(const TReportPage &page) override {
    if (!FFirst) FWriter.newPage();
    FFirst = false;
    TReportPainter(FPainter, false, &FPictures).DrawPage(page);
  }

  void Finish() override {
    // Ending the painter completes the PDF into the device. The commit that follows rethrows any
    // write failure before the file is put in place.
    FPainter.end();
    FDevice.Commit();
  }

private:
  TOutFileDevice FDevice;
  QPdfWriter FWriter;
  QPainter FPainter;
  TPictureCache FPictures;
  bool FFirst = true;
};
} // namespace

std::unique_ptr<TReportFileWriter> OpenReportPdf(const std::string &path, const TReportFileShape &shape) {
  EnsureGuiApplication();
  return std::make_unique<TPdfFileWriter>(path, shape);
}

void WriteReportPdf(const TReportDoc &doc, const std::string &path) { ReportFileFormats()[0].Write(doc, path); }

double PrinterPaperWidth(const QPrinter &printer) { return printer.pageLayout().fullRect(QPageLayout::Inch).width(); }

double PrinterPaperHeight(const QPrinter &printer) { return printer.pageLayout().fullRect(QPageLayout::Inch).height(); }
