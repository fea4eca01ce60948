/*
 * Runs a report to one of three places. Output shows the setup dialog over a fresh high-resolution
 * printer and settings seeded with the default file name, then sends the report to the preview, to
 * PrintReportOn with the run's copies, collation and duplex, or to a file writer of the chosen
 * format. PrintReportDirect skips the dialog and picks an installed printer itself.
 */
#include "TRpReportOutput.h"

#include "EUserError.h"
#include "OrvantaRpFormSetup.h"
#include "ReportFiles.h"
#include "ReportPrint.h"
#include "TQtReportOutput.h"

#include <QPrinter>
#include <QPrinterInfo>

bool PrintReportOn(QPrinter &printer, const std::string &title, const TReportMaker &make,
                   const TRpRunSettings *settings, IReportProgress *progress) {
  if (settings) {
    // A copy count of 0 or below is raised to one.
    printer.setCopyCount(std::max(1, settings->Copies));
    printer.setCollateCopies(settings->Collate);
    // Duplex on keeps a duplex mode the printer has, else takes the usual one.
    if (!settings->Duplex)
      printer.setDuplex(QPrinter::DuplexNone);
    else if (printer.duplex() == QPrinter::DuplexNone)
      printer.setDuplex(QPrinter::DuplexLongSide);
  }
  printer.setDocName(QString::fromStdString(title));
  TPrinterPageSink sink(printer);
  TReportDoc doc(PrinterPaperWidth(printer), PrinterPaperHeight(printer));
  // The caller gets RunReport's result, and the sink is finished either way.
  const bool done = RunReport(make, doc, sink, progress, kPrintingPage);
  // A cancelled job is ended here; the pages already sent stay with the printer.
  sink.Finish();
  return done;
}

void PrintReportDirect(const std::string &title, const TReportMaker &make, const std::string &printerName) {
  QStringList installed = QPrinterInfo::availablePrinterNames();
  if (installed.isEmpty()) throw EUserError("No printers installed!");
  QPrinter printer(QPrinter::HighResolution);
  QString wanted = QString::fromStdString(printerName);
  // A name that no installed printer has, an empty one included, falls back to the system default.
  printer.setPrinterName(installed.contains(wanted) ? wanted : QPrinterInfo::defaultPrinterName());
  PrintReportOn(printer, title, make);
}

bool TRpReportOutput::Output(const std::string &title, const TReportMaker &make) {
  QPrinter printer(QPrinter::HighResolution);
  TRpRunSettings settings;
  settings.OutputFileName = DefaultFileName;
  // The dialog edits the settings and the printer in place, and that printer then gives the paper
  // size for printing and for files.
  TfrmOrvantaRPSetupForm dialog(settings, printer, FPrompts, FParent);
  int answer = ExecDialog ? ExecDialog(dialog) : dialog.exec();
  // A rejected dialog or a set Cancelled flag ends the run with nothing sent out.
  if (answer != QDialog::Accepted || settings.Cancelled) return false;
  switch (settings.Destination) {
  case TRpDestination::Preview: {
    TQtReportOutput preview(FParent);
    preview.WindowTitle = "Report Preview";
    return preview.Output(title, make);
  }
  case TRpDestination::Printer: {
    TQtReportProgress progress(FParent);
    return PrintReportOn(printer, title, make, &settings, &progress);
  }
  case TRpDestination::File: {
    // Files take the printer's paper when there is one, letter otherwise.
    bool hasPrinter = !QPrinterInfo::availablePrinterNames().isEmpty();
    TReportDoc doc = hasPrinter ? TReportDoc(PrinterPaperWidth(printer), PrinterPaperHeight(printer)) : TReportDoc();
    // at throws std::out_of_range when FormatIndex lies outside the known formats.
    auto writer = ReportFileFormats()
                      .at(settings.FormatIndex)
                      .Open(settings.OutputFileName, {doc.PaperWidth(), doc.PaperHeight(), title});
    // The document streams to the writer before make draws, so pages go out as they are made.
    doc.StreamTo(writer.get());
    make(doc);
    writer->Finish();
    return true;
  }
  }
  return false;
}
