/*
 * Wires the test sets dialog to TTestSetsDialog. Each user action runs a logic call through Run,
 * and ShowState redisplays the logic's enabled flags, name text and list. The Files button calls
 * no logic; it only pops the menu up. The logic is given a Repaint callback so it can redraw the
 * two progress bars while it works. Because that callback captures this, the destructor clears it.
 */
#include "fmTestSets.h"

#include "DbListGrid.h"
#include "Guarded.h"
#include "StoreDialogRun.h"
#include "TDbLiveQuery.h"
#include "UiText.h"
#include "ui_fmTestSets.h"

#include <QItemSelectionModel>
#include <QMenu>

namespace {
const std::vector<TListColumn> kColumns = {{"DSID", "No", 34},
                                           {"DSName", "Name", 145},
                                           {"DSTestName", "Test Name", 139},
                                           {"DSTestID", "Test ID", 136},
                                           {"DSNumQuest", "Questions", 54}};
}

TfrmTstSets::TfrmTstSets(TTestSetsDialog &logic, QWidget *parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TfrmTstSets>()), FLogic(logic) {
  FUi->setupUi(this);
  SetupListGrid(FUi->dbgTestSets, kColumns);
  FMenu = new QMenu(this);
  FMenu->setObjectName("pmFiles");
  QAction *save = FMenu->addAction("Save Selected Test Set to .tsf File");
  save->setObjectName("SaveSelectedFormtoFile1");
  QAction *load = FMenu->addAction("Load Test Set From .tsf File");
  load->setObjectName("LoadFormFile1");
  PopupMenu = [](QMenu &menu, const QPoint &at) { menu.exec(at); };
  connect(save, &QAction::triggered, this, [this] { Run([this] { FLogic.SaveSelectedToFile(); }); });
  connect(load, &QAction::triggered, this, [this] { Run([this] { FLogic.LoadFromFile(); }); });
  connect(FUi->edtPFName, &QLineEdit::textChanged, this, [this](const QString &t) {
    // This is skipped during ShowState, whose setText would otherwise send the logic's own name
    // back to it as a user edit.
    if (!FShowing) Run([this, t] { FLogic.NameChanged(t.toStdString()); });
  });
  connect(FUi->dbgTestSets, &QTableWidget::cellClicked, this,
          [this](int row, int) { Run([this, row] { FLogic.RowClicked(row); }); });
  // The highlighted row is the current one, however it was reached: by the
  // mouse or by the arrow keys.
  connect(FUi->dbgTestSets->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex &current) {
            // Skipped under FShowing, so that the refill or selectRow in ShowState does not
            // re-enter RowClicked. An invalid index is ignored.
            if (!FShowing && current.isValid()) Run([this, row = current.row()] { FLogic.RowClicked(row); });
          });
  connect(FUi->btnSave, &QPushButton::clicked, this, [this] { Run([this] { FLogic.SaveClicked(); }); });
  connect(FUi->btnDelete, &QPushButton::clicked, this, [this] { Run([this] { FLogic.DeleteClicked(); }); });
  connect(FUi->btnReplace, &QPushButton::clicked, this, [this] { Run([this] { FLogic.ReplaceClicked(); }); });
  connect(FUi->btnAppend, &QPushButton::clicked, this, [this] { Run([this] { FLogic.AppendClicked(); }); });
  connect(FUi->btnCancel, &QPushButton::clicked, this, [this] { Run([this] { FLogic.CancelClicked(); }); });
  connect(FUi->btnFiles, &QPushButton::clicked, this,
          [this] { PopupMenu(*FMenu, mapToGlobal(FUi->btnFiles->geometry().topLeft() + QPoint(10, 35))); });
  // The callback is set before the first ShowProgress, so the bars start out matching the logic's
  // Progress.
  FLogic.Repaint = [this] { ShowProgress(); };
  ShowProgress();
}

// The logic is held by reference and can outlive this window. A Repaint left set would call into a
// destroyed dialog.
TfrmTstSets::~TfrmTstSets() { FLogic.Repaint = nullptr; }

void TfrmTstSets::showEvent(QShowEvent *event) {
  Guarded(FLogic.Prompts(), [this] { FLogic.Show(); });
  ShowState();
  QDialog::showEvent(event);
}

void TfrmTstSets::Run(const std::function<void()> &handler) {
  RunDialogHandler(*this, FLogic, *FUi->edtPFName, handler, [this] { ShowState(); });
}

void TfrmTstSets::ShowProgress() {
  const TProgressBars &p = FLogic.Progress;
  FUi->lblSaveRecords->setVisible(p.Visible);
  FUi->pbRecords->setVisible(p.Visible);
  FUi->lblSaveQuest->setVisible(p.Visible && !p.RecordsOnly);
  FUi->pbQuest->setVisible(p.Visible && !p.RecordsOnly);
  // A maximum below 1 is raised to 1. With nothing to count, the range stays 0..1 rather than
  // 0..0, which Qt draws as a busy indicator.
  FUi->pbRecords->setRange(0, std::max(p.RecordsMax, 1));
  FUi->pbRecords->setValue(p.Records);
  FUi->pbQuest->setRange(0, std::max(p.QuestionsMax, 1));
  FUi->pbQuest->setValue(p.Question);
  // repaint paints the bars at once rather than scheduling an update. It is only called while the
  // bars are visible.
  if (p.Visible) {
    FUi->pbRecords->repaint();
    FUi->pbQuest->repaint();
  }
}

void TfrmTstSets::ShowState() {
  FShowing = true;
  FUi->btnSave->setEnabled(FLogic.SaveEnabled);
  FUi->btnDelete->setEnabled(FLogic.DeleteEnabled);
  FUi->btnReplace->setEnabled(FLogic.ReplaceEnabled);
  FUi->btnAppend->setEnabled(FLogic.AppendEnabled);
  if (FUi->edtPFName->text().toStdString() != FLogic.NameText) FUi->edtPFName->setText(ToDisplayText(FLogic.NameText));
  // Here only a change in the ListChanged counter refills the grid; the row count is not compared.
  // With an unchanged counter, only the current row is selected.
  if (FShownList != FLogic.ListChanged) {
    FShownList = FLogic.ListChanged;
    FillListGrid(FUi->dbgTestSets, FLogic.List(), kColumns);
  } else if (FLogic.List().RecNo() >= 0) {
    FUi->dbgTestSets->selectRow(FLogic.List().RecNo());
  }
  // The bars are redrawn as well, since a handler may have changed Progress.
  ShowProgress();
  FShowing = false;
}

bool ShowTestSetsDialog(TTestSetsDialog &logic, QWidget *parent) {
  TfrmTstSets dialog(logic, parent);
  return dialog.exec() == QDialog::Accepted;
}
