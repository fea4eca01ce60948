#include "TQtReportOutput.h"

#include "ReportPrint.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <exception>

bool TQtReportOutput::Output(const std::string &title, const TReportMaker &make) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(title));
  QPrintPreviewDialog preview(&printer, FParent);
  preview.setWindowTitle(QString::fromStdString(WindowTitle.empty() ? title : WindowTitle));
  // Paint requests come from inside the dialog's event loop: an error is
  // kept, the dialog closed, and the error raised again outside the loop.
  std::exception_ptr failure;
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&](QPrinter *target) {
    try {
      TPrinterPageSink sink(*target);
      TReportDoc doc(PrinterPaperWidth(*target), PrinterPaperHeight(*target));
      doc.StreamTo(&sink);
      make(doc);
      sink.Finish();
    } catch (...) {
      failure = std::current_exception();
      // Queued: the first paint comes before the dialog's loop has started.
      QMetaObject::invokeMethod(&preview, &QDialog::reject, Qt::QueuedConnection);
    }
  });
  bool accepted = preview.exec() == QDialog::Accepted;
  if (failure) std::rethrow_exception(failure);
  return accepted;
}
