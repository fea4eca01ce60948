#include "TQtScoreFeedback.h"

#include <QApplication>

void TQtScoreFeedback::BeginBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void TQtScoreFeedback::EndBusy() { QApplication::restoreOverrideCursor(); }
void TQtScoreFeedback::ProcessMessages() { QApplication::processEvents(); }
