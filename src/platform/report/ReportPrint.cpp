#include "ReportPrint.h"

#include "EUserError.h"
#include "ReportGuiApp.h"
#include "ReportOutFile.h"
#include "TReportPainter.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {
void PaintPages(const TReportDoc &doc, QPainter &painter, QPagedPaintDevice &device) {
  for (int i = 0; i < doc.PageCount(); ++i) {
    if (i > 0) device.newPage();
    TReportPainter(painter, false).DrawPage(doc.Pages()[i]);
  }
}
} // namespace

void PrintReport(const TReportDoc &doc, QPrinter &printer) {
  EnsureGuiApplication();
  printer.setFullPage(true);
  if (printer.docName().isEmpty()) printer.setDocName(QString::fromStdString(doc.Title));
  QPainter painter;
  if (!painter.begin(&printer)) throw EUserError("Cannot print to \"" + printer.printerName().toStdString() + "\".");
  PaintPages(doc, painter, printer);
  painter.end();
}

void WriteReportPdf(const TReportDoc &doc, const std::string &path) {
  EnsureGuiApplication();
  QPdfWriter writer(QString::fromStdString(path));
  writer.setPageSize(QPageSize(QSizeF(doc.PaperWidth(), doc.PaperHeight()), QPageSize::Inch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setResolution(600);
  writer.setTitle(QString::fromStdString(doc.Title));
  writer.setCreator("Tallymere");
  QPainter painter;
  if (!painter.begin(&writer)) throw EUserError(CannotWriteMessage(path));
  PaintPages(doc, painter, writer);
  painter.end();
}

double PrinterPaperWidth(const QPrinter &printer) { return printer.pageLayout().fullRect(QPageLayout::Inch).width(); }

double PrinterPaperHeight(const QPrinter &printer) { return printer.pageLayout().fullRect(QPageLayout::Inch).height(); }
