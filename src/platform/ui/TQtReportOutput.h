#pragma once
// The program's report output: a print preview over the default printer,
// opening at 100 %. From the preview the user prints, or picks another
// printer or "Print to File (PDF)" in Qt's print dialog; the pages are laid
// out again for the chosen printer's paper. While pages are made the
// "Report Status" window shows which one, with Cancel.
#include "IReportOutput.h"
#include "ReportProgress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

class QWidget;

// The "Report Status" window: the status line, a busy bar and Cancel. It
// appears with the first page, and the program's windows are redrawn while
// it shows.
class TQtReportProgress : public IReportProgress {
public:
  explicit TQtReportProgress(QWidget *parent = nullptr) : FParent(parent) {}
  ~TQtReportProgress() override;
  bool Status(const std::string &text) override;
  QProgressDialog *Window() const { return FWindow; }

private:
  static constexpr int kUpdateMs = 40; // the windows are redrawn this often at most
  QPointer<QWidget> FParent;
  QPointer<QProgressDialog> FWindow;
  QElapsedTimer FShown;
};

class TQtReportOutput : public IReportOutput {
public:
  explicit TQtReportOutput(QWidget *parent = nullptr) : FParent(parent) {}
  bool Output(const std::string &title, const TReportMaker &make) override;
  std::string WindowTitle; // the preview's caption; the report's title when empty

private:
  QPointer<QWidget> FParent;
};
