/*
 * Maps scoring feedback onto Qt: a stacked wait cursor, so each BeginBusy needs one EndBusy, and
 * event processing that skips user input.
 */
#include "TQtScoreFeedback.h"

#include <QApplication>
#include <QCursor>

void TQtScoreFeedback::BeginBusy() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
void TQtScoreFeedback::EndBusy() { QApplication::restoreOverrideCursor(); }
void TQtScoreFeedback::ProcessMessages() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
