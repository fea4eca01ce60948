#pragma once
// The scoring commands' hourglass, pending window messages and, for a run
// over several sheets, a progress box ("Sheet 12 of 40 scored") whose Cancel
// stops the run after the sheet in hand.
#include "IScoreFeedback.h"

#include <QPointer>
#include <QProgressDialog>

class QWidget;

class TQtScoreFeedback : public IScoreFeedback {
public:
  explicit TQtScoreFeedback(QWidget *parent = nullptr) : FParent(parent) {}
  ~TQtScoreFeedback() override;
  void BeginBusy() override;
  void EndBusy() override; // the outermost end closes the progress box
  void ProcessMessages() override;
  bool SheetScored(int done, int total) override;

  QProgressDialog *Progress() const { return FProgress; } // while a run shows one

private:
  QPointer<QWidget> FParent;
  QPointer<QProgressDialog> FProgress;
  int FBusy = 0;
};
