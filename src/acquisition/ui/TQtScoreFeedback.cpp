#include "TQtScoreFeedback.h"

#include <QApplication>
#include <QProgressBar>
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

// A sheet is scored in a millisecond or two, while redrawing the grid of a
// class takes several: the box and the window's labels are set after every
// sheet, but the window is drawn (and Cancel seen) only as often as a screen
// shows it, so that the run goes as fast as the sheets can be read. Cancel
// still stops after the sheet in hand; the last sheet of a run is drawn.
bool TQtScoreFeedback::Recent() const { return FShown.isValid() && FShown.elapsed() < kUpdateMs; }

void TQtScoreFeedback::ProcessMessages() {
  if (Recent()) return;
  QApplication::processEvents();
  FShown.start();
}

bool TQtScoreFeedback::SheetScored(int done, int total) {
  return Show(done, total, QString("Sheet %1 of %2 scored").arg(done).arg(total));
}

bool TQtScoreFeedback::Show(int done, int total, const QString &text) {
  if (!FProgress) {
    FProgress = new QProgressDialog(FParent);
    FProgress->setObjectName("dlgScoreProgress");
    FProgress->setWindowTitle(QApplication::applicationName());
    FProgress->setCancelButtonText("Cancel");
    // The box's own setValue draws the window at once; its bar is set directly.
    FBar = new QProgressBar(FProgress);
    FProgress->setBar(FBar);
    // The teacher may look at the pages meanwhile, but starts nothing else.
    FProgress->setWindowModality(Qt::WindowModal);
    FProgress->setMinimumDuration(0);
    FProgress->setAutoClose(false);
    FProgress->setAutoReset(false);
  }
  FBar->setMaximum(total);
  FBar->setValue(done);
  FProgress->setLabelText(text);
  if (!FProgress->isVisible()) FProgress->show();
  if (done >= total || !Recent()) {
    QApplication::processEvents();
    FShown.start();
  }
  return !FProgress->wasCanceled();
}
