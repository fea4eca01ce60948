#include "TQtReportOutput.h"

#include "ReportPrint.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <exception>

TQtReportProgress::~TQtReportProgress() { delete FWindow; }

bool TQtReportProgress::Status(const std::string &text) {
  if (!FWindow) {
    FWindow = new QProgressDialog(FParent);
    FWindow->setObjectName("dlgReportStatus");
    FWindow->setWindowTitle(QString::fromStdString(kReportStatusCaption));
    FWindow->setCancelButtonText("Cancel");
    FWindow->setRange(0, 0); // the number of pages is known only at the end
    FWindow->setWindowModality(Qt::ApplicationModal);
    FWindow->setMinimumDuration(0);
    FWindow->setAutoClose(false);
    FWindow->setAutoReset(false);
    FWindow->show();
  }
  FWindow->setLabelText(QString::fromStdString(text));
  if (!FShown.isValid() || FShown.elapsed() >= kUpdateMs) {
    QCoreApplication::processEvents();
    FShown.start();
  }
  return !FWindow->wasCanceled();
}

bool TQtReportOutput::Output(const std::string &title, const TReportMaker &make) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(title));
  QPrintPreviewDialog preview(&printer, FParent);
  preview.setWindowTitle(QString::fromStdString(WindowTitle.empty() ? title : WindowTitle));
  // The pages at their printed size, not shrunk to fit the window.
  if (auto *view = preview.findChild<QPrintPreviewWidget *>()) {
    view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    view->setZoomFactor(1.0);
    // The toolbar's fit buttons no longer show as chosen.
    for (QAction *action : preview.findChildren<QAction *>())
      if (action->isCheckable() && action->isChecked() && action->text().startsWith("Fit")) {
        if (action->actionGroup())
          action->actionGroup()->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        action->setChecked(false);
      }
  }
  // Paint requests come from inside the dialog's event loop: an error is
  // kept, the dialog closed, and the error raised again outside the loop.
  // Cancel in the status window closes the preview too.
  std::exception_ptr failure;
  bool cancelled = false;
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&](QPrinter *target) {
    try {
      TQtReportProgress progress(&preview);
      TPrinterPageSink sink(*target);
      TReportDoc doc(PrinterPaperWidth(*target), PrinterPaperHeight(*target));
      cancelled = !RunReport(make, doc, sink, &progress, kGeneratingPage);
      sink.Finish();
    } catch (...) {
      failure = std::current_exception();
    }
    // Queued: the first paint comes before the dialog's loop has started.
    if (failure || cancelled) QMetaObject::invokeMethod(&preview, &QDialog::reject, Qt::QueuedConnection);
  });
  bool accepted = preview.exec() == QDialog::Accepted;
  if (failure) std::rethrow_exception(failure);
  return accepted && !cancelled;
}
