/*
 * Holds the Analysis Report window. Building it computes the analysis and the on-screen score
 * chart. Print turns the check boxes into a TAnalysisOptions and hands it, with a drawing
 * callback, to the injected report runner. When export is on, the base name must first pass
 * ExportBaseAccepted, or nothing is printed.
 */
#include "fmAReport.h"

#include "ProgramFolder.h"
#include "TestSession.h"
#include "TextCase.h"
#include "uScoreChart.h"
#include "ui_fmAReport.h"

#include <QApplication>
#include <QChartView>
#include <QVBoxLayout>
#include <filesystem>

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }

// Window colour for a field in use, button face for one out of use.
void ShowInUse(QWidget *w, bool on) {
  w->setEnabled(on);
  w->setBackgroundRole(on ? QPalette::Base : QPalette::Button);
}
} // namespace

TfrmAReport::TfrmAReport(TestSession &s, IPrompts &prompts, TReportRunner runner, bool mainEdition,
                         const std::string &imageFile, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmAReport), FSession(s), FPrompts(prompts), FRunner(std::move(runner)),
      FMainEdition(mainEdition), FImageFile(imageFile) {
  ui->setupUi(this);
  // The wait cursor covers the analysis and chart building, and TRestore's destructor pops it on
  // every way out of the constructor, an exception included.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct TRestore {
    ~TRestore() { QApplication::restoreOverrideCursor(); }
  } restore;
  FAnalysis = std::make_unique<TAnalysis>(s);
  dbcScores = new QChartView(MakeScoreChart(*FAnalysis));
  dbcScores->setObjectName("dbcScores");
  dbcScores->setRenderHint(QPainter::Antialiasing);
  auto *host = new QVBoxLayout(ui->dbcScoresHost);
  host->setContentsMargins(0, 0, 0, 0);
  host->addWidget(dbcScores);
  // For example, folder "/opt/t", test "Quiz" and ID "7" give "/opt/t/Quiz - 7 - Analysis", with
  // no extension.
  ui->edtExport->setText(Q(ProgramFolder() + "/" + s.TestName + " - " + s.TestID + " - Analysis"));
  // Runs once before the toggle is connected, so the export controls match the starting check
  // state.
  ExportSwitched();
  connect(ui->cbStatistics, &QCheckBox::toggled, ui->rgSD, &QWidget::setEnabled);
  connect(ui->cbExport, &QCheckBox::toggled, this, [this] { ExportSwitched(); });
  connect(ui->btnExport, &QPushButton::clicked, this, [this] { BrowseExport(); });
  connect(ui->btnPrint, &QPushButton::clicked, this, [this] { Print(); });
  connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmAReport::~TfrmAReport() = default;

void TfrmAReport::ExportSwitched() {
  const bool on = ui->cbExport->isChecked();
  ShowInUse(ui->edtExport, on);
  ShowInUse(ui->btnExport, on);
}

void TfrmAReport::BrowseExport() {
  auto chosen = FPrompts.SaveFile("Save As", "Text Files (*.txt)", "", ui->edtExport->text().toStdString());
  if (!chosen) return;
  std::filesystem::path p(*chosen);
  // The extension is dropped, so "/a/b/Out.txt" becomes "/a/b/Out", because the text is a base
  // name for the section files.
  ui->edtExport->setText(Q((p.parent_path() / p.stem()).string()));
}

TAnalysisOptions TfrmAReport::Options() const {
  TAnalysisOptions o;
  o.Sections = {ui->cbValues->isChecked(),     ui->cbNumbers->isChecked(), ui->cbPercent->isChecked(),
                ui->cbStatistics->isChecked(), ui->cbGraph->isChecked(),   ui->cbItemStats->isChecked()};
  o.Unbiased = ui->rbUnbiased->isChecked();
  // ExportBase keeps its default when export is off.
  if (ui->cbExport->isChecked()) o.ExportBase = ui->edtExport->text().toStdString();
  o.ImageFile = FImageFile;
  o.MainEdition = FMainEdition;
  o.Chart = ScoreChartPng;
  return o;
}

void TfrmAReport::Print() {
  if (ui->cbExport->isChecked() && !ExportBaseAccepted(ui->edtExport->text().toStdString())) {
    ShowInfo(FPrompts, kExportBaseRefused);
    ui->edtExport->setFocus();
    return;
  }
  const TAnalysisOptions options = Options();
  TAnalysis &analysis = *FAnalysis;
  const TestSession &session = FSession;
  // The lambda holds the analysis and session by reference, so the runner must call it while this
  // window lives. The options are copied. The runner's result is ignored.
  FRunner(
      kAnalysisReportTitle,
      [&analysis, &session, options](TReportDoc &doc) { DrawAnalysisReport(analysis, session, options, doc); },
      ProgramFolder() + "/" + FSession.TestName + " - " + FSession.TestID);
}
