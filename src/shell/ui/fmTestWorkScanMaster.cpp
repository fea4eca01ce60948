/*
 * Shows the master key either as a placeholder picture or, once the logic sets MasterGridVisible,
 * as a one-row grid over the session's master table. Wire builds the model with no columns.
 * QuestionsChanged then gives it one 30-pixel column, Q1 to Qn, per question. Cells are coloured
 * from their values through MasterCellColor, and edits run through the host.
 */
#include "fmTestWorkScanMaster.h"

#include "BrandArt.h"
#include "TMemTableModel.h"
#include "fmTestWorkScan.h"
#include "ui_fmTestWorkScanMaster.h"

TScanMasterPage::TScanMasterPage(QWidget *parent) : TTestWorkPage(parent), ui(std::make_unique<Ui::TScanMasterPage>()) {
  ui->setupUi(this);
}

TScanMasterPage::~TScanMasterPage() = default;

void TScanMasterPage::Wire() {
  WireFrame(ui->btnAbout2, ui->btnExit2);
  ui->imgMaster->setPixmap(ScanPlaceholder(Logic().MainEdition(), true, 360, 220));
  OnClick(ui->btnBack2, [this] { Logic().ScanMasterBack(); });
  OnClick(ui->btnNext2, [this] { Logic().ScanMasterNext(); });
  OnClick(ui->btnClearValues, [this] { Logic().ClearValues(); });
  connect(ui->btnGetMaster, &QPushButton::clicked, this, [this] {
    // "Edit Master Answers" on this page edits the key in its own grid.
    ShowAcquireMenu(Host(), window(), [this] {
      // The edit starts only if the menu's handler left the wizard on this page with the grid
      // showing; otherwise nothing happens.
      if (Logic().Page == wpScanMaster && ui->dbgMaster->isVisible()) ui->dbgMaster->edit(FMasterModel->index(0, 0));
    });
  });
  FMasterModel = new TMemTableModel(Logic().Session.kbmMaster, {}, this);
  FMasterModel->CellColor = [](int, const std::string &, const std::string &v) {
    return CellColour(MasterCellColor(v));
  };
  BindAnswerGrid(Host(), ui->dbgMaster, FMasterModel);
}

void TScanMasterPage::QuestionsChanged() {
  const int n = Logic().Session.RelevantQuestions;
  std::vector<TGridColumn> columns;
  for (int q = 1; q <= n; ++q) columns.push_back({"Q" + std::to_string(q), QString::number(q), 30, false});
  FMasterModel->SetColumns(columns);
  // Widths are set after SetColumns so that they apply to the model's new columns.
  for (int c = 0; c < n; ++c) ui->dbgMaster->setColumnWidth(c, 30);
}

void TScanMasterPage::ShowState() {
  TTestWork &w = Logic();
  ui->lblHeading2->setText(QString::fromStdString(w.MasterHeading));
  ui->btnNext2->setEnabled(w.MasterNextEnabled);
  ui->imgMaster->setVisible(!w.MasterGridVisible);
  ui->dbgMaster->setVisible(w.MasterGridVisible);
}
