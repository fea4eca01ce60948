#pragma once
// TfrmAReport: "Analysis Report" — the sections to print, the deviation
// method, the section files and their base name, and the score chart.
#include "IPrompts.h"
#include "IReportOutput.h"
#include "uAnalysisReport.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmAReport;
}
class QChartView;
class TestSession;

// How the window sends its report on: the output options dialog and what
// follows it; false when cancelled.
using TReportRunner =
    std::function<bool(const std::string &title, const TReportMaker &make, const std::string &defaultFile)>;

class TfrmAReport : public QDialog {
  Q_OBJECT
public:
  TfrmAReport(TestSession &s, IPrompts &prompts, TReportRunner runner, bool mainEdition, const std::string &imageFile,
              QWidget *parent = nullptr);
  ~TfrmAReport() override;

  TAnalysis &Analysis() { return *FAnalysis; }
  // What the controls ask for.
  TAnalysisOptions Options() const;
  void Print(); // btnPrint

private:
  void ExportSwitched();
  void BrowseExport();

  std::unique_ptr<Ui::TfrmAReport> ui;
  TestSession &FSession;
  IPrompts &FPrompts;
  TReportRunner FRunner;
  bool FMainEdition;
  std::string FImageFile;
  std::unique_ptr<TAnalysis> FAnalysis;
  QChartView *dbcScores = nullptr;
};
