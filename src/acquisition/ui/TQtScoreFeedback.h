#pragma once
// The scoring commands' hourglass, pending window messages and, for a run
// over several sheets, a progress box ("Sheet 12 of 40 scored") whose Cancel
// stops the run after the sheet in hand. During a run the window is brought
// up to date at most every few hundredths of a second.
#include "IScoreFeedback.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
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
  static constexpr int kUpdateMs = 40; // the window is brought up to date this often during a run
  bool Recent() const;                 // updated less than that ago
  bool Show(int done, int total, const QString &text);

  QPointer<QWidget> FParent;
  QPointer<QProgressDialog> FProgress;
  QPointer<QProgressBar> FBar; // the box's bar
  int FBusy = 0;
  QElapsedTimer FShown; // since the window was last brought up to date
};
