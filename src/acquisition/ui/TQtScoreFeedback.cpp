#include "TQtScoreFeedback.h"

#include <QApplication>
#include <QProgressDialog>

TQtScoreFeedback::~TQtScoreFeedback() { delete FProgress; }

void TQtScoreFeedback::BeginBusy() {
  ++FBusy;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TQtScoreFeedback::EndBusy() {
  QApplication::restoreOverrideCursor();
  if (--FBusy > 0) return;
  FBusy = 0;
  delete FProgress;
}

void TQtScoreFeedback::ProcessMessages() { QApplication::processEvents(); }

bool TQtScoreFeedback::SheetScored(int done, int total) {
  if (!FProgress) {
    FProgress = new QProgressDialog(FParent);
    FProgress->setObjectName("dlgScoreProgress");
    FProgress->setWindowTitle(QApplication::applicationName());
    FProgress->setCancelButtonText("Cancel");
    // The teacher may look at the pages meanwhile, but starts nothing else.
    FProgress->setWindowModality(Qt::WindowModal);
    FProgress->setMinimumDuration(0);
    FProgress->setAutoClose(false);
    FProgress->setAutoReset(false);
  }
  FProgress->setMaximum(total);
  FProgress->setValue(done);
  FProgress->setLabelText(QString("Sheet %1 of %2 scored").arg(done).arg(total));
  if (!FProgress->isVisible()) FProgress->show();
  QApplication::processEvents();
  return !FProgress->wasCanceled();
}
