/*
 * Connects the Output page's export, report, image, names and profile buttons to the wizard logic.
 * It also copies the check boxes, image path and export choice between the controls and TTestWork.
 * The export combo is filled once from ExportFormats, with a prompt shown while nothing is chosen;
 * ShowState selects ExportIndex and ReadControls reads it back. The names check box and grid read
 * the same logic flag and session table as the Configuration page's, so a toggle on either page
 * appears on both at the next ShowState.
 */
#include "fmTestWorkOutput.h"

#include "KeyFilters.h"
#include "TMemTableModel.h"
#include "uExportFormats.h"
#include "uMiskeyCheck.h"
#include "ui_fmTestWorkOutput.h"

#include <QMenu>

TOutputPage::TOutputPage(QWidget *parent) : TTestWorkPage(parent), ui(std::make_unique<Ui::TOutputPage>()) {
  ui->setupUi(this);
  ui->cbExport->setPlaceholderText(QString::fromStdString(kSelectFormatPrompt));
  for (const auto &format : ExportFormats()) ui->cbExport->addItem(QString::fromStdString(format.ListEntry));
  PreferMnemonic(ui->btnNext4, ui->cbNames); // Alt+N is Next
}

TOutputPage::~TOutputPage() = default;

void TOutputPage::Wire() {
  WireFrame(ui->btnAbout4, ui->btnExit4);
  OnClick(ui->btnBack4, [this] { Logic().OutputBack(); });
  OnClick(ui->btnNext4, [this] { Logic().OutputNext(); });
  OnClick(ui->BitBtn3, [this] { Logic().SaveProfileAs(); });
  OnClick(ui->btnExport, [this] { Logic().ExportToFile(); });
  OnClick(ui->btnSummary, [this] { Logic().SummaryReport(); });
  OnClick(ui->btnReports, [this] { Logic().StudentReports(); });
  OnClick(ui->btnAReport, [this] { Logic().AnalysisReport(); });
  WireMarkedSheets();
  OnClick(ui->btnCheckKey, [this] { Logic().CheckTheKey(); });
  OnClick(ui->BitBtn2, [this] { Logic().SetQuestionGroups(); });
  OnClick(ui->btnImage, [this] { Logic().BrowseImage(); });
  OnClick(ui->btnClearImage, [this] { Logic().ClearImage(); });
  OnClick(ui->btnNames, [this] { Logic().BrowseNames(); });
  connect(ui->cbNames, &QCheckBox::toggled, this, [this](bool on) {
    if (!Showing()) Host().Run([this, on] { Logic().UseNamesChanged(on); });
  });
  FNamesModel =
      new TMemTableModel(Logic().Session.kbmNames, {{"ID", "ID", 80, false}, {"Name", "Name", 200, false}}, this);
  ui->dbgNames->setModel(FNamesModel);
}

// The marked sheets go to the class's output, or to a file per student:
// the button opens a menu of the two.
void TOutputPage::WireMarkedSheets() {
  auto *menu = new QMenu(ui->btnMarkedSheets);
  menu->setObjectName("pmMarkedSheets");
  // Menu actions are not buttons, so each one goes through Host().Run by hand. This gives it the
  // same controls-in, guarded handler, state-out path that OnClick gives a button.
  menu->addAction("For the &Class...", this, [this] { Host().Run([this] { Logic().MarkedSheets(); }); });
  menu->addAction("One &File per Student...", this,
                  [this] { Host().Run([this] { Logic().MarkedSheetsPerStudent(); }); });
  ui->btnMarkedSheets->setMenu(menu);
}

void TOutputPage::ShowState() {
  TTestWork &w = Logic();
  ui->cbSumOverall->setChecked(w.SumOverall);
  ui->cbStdOverall->setChecked(w.StdOverall);
  ui->cbStdCorrect->setChecked(w.StdCorrect);
  ui->cbZeros->setChecked(w.UseLeadingZeros);
  ui->cbQuotes->setChecked(w.QuotesChecked);
  ShowEditText(ui->edtImage, QString::fromStdString(w.ImageFileText));
  ShowEditText(ui->edtFileName, QString::fromStdString(w.LastDirText));
  ShowEditText(ui->edtNames, QString::fromStdString(w.NameFileText));
  // Skipped when the format list is empty, leaving the combo on its prompt.
  if (ui->cbExport->count() > 0) ui->cbExport->setCurrentIndex(w.ExportIndex);
  ShowNamesControls();
  // The key-check label and its button appear only when MiskeyCheckText returns text for
  // KeyCheckQuestions. An empty text hides both.
  const std::string keyCheck = MiskeyCheckText(w.KeyCheckQuestions);
  ui->lblKeyCheck->setText(QString::fromStdString(keyCheck));
  ui->lblKeyCheck->setVisible(!keyCheck.empty());
  ui->btnCheckKey->setVisible(!keyCheck.empty());
}

void TOutputPage::ShowNamesControls() {
  const bool on = Logic().UseNamesChecked;
  ui->cbNames->setChecked(on);
  for (QWidget *c : std::initializer_list<QWidget *>{ui->edtNames, ui->btnNames, ui->dbgNames}) {
    c->setEnabled(on);
    c->setBackgroundRole(on ? QPalette::Base : QPalette::Button);
  }
}

// The file-name and names-file edits are only shown, never read back: their values come from the
// logic.
void TOutputPage::ReadControls() {
  TTestWork &w = Logic();
  w.UseLeadingZeros = ui->cbZeros->isChecked();
  w.QuotesChecked = ui->cbQuotes->isChecked();
  w.SumOverall = ui->cbSumOverall->isChecked();
  w.StdOverall = ui->cbStdOverall->isChecked();
  w.StdCorrect = ui->cbStdCorrect->isChecked();
  w.ImageFileText = ui->edtImage->text().toStdString();
  w.ExportIndex = ui->cbExport->currentIndex();
}
