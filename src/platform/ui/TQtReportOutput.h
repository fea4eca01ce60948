#pragma once
// The program's report output: a print preview over the default printer.
// From the preview the user prints, or picks another printer or "Print to
// File (PDF)" in Qt's print dialog; the pages are laid out again for the
// chosen printer's paper.
#include "IReportOutput.h"

#include <QPointer>

class QWidget;

class TQtReportOutput : public IReportOutput {
public:
  explicit TQtReportOutput(QWidget *parent = nullptr) : FParent(parent) {}
  bool Output(const std::string &title, const TReportMaker &make) override;
  std::string WindowTitle; // the preview's caption; the report's title when empty

private:
  QPointer<QWidget> FParent;
};
