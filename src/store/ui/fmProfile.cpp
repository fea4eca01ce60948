/*
 * Connects the profile dialog's widgets to TProfilesDialog. Every button, menu entry, name edit
 * and row change runs the matching logic call through Run. ShowState then copies the logic's
 * visibility, enabled flags, name text and list back into the window. FShowing is set while
 * ShowState writes to the widgets, so the signals that writing raises are not passed back to the
 * logic as user actions.
 */
#include "fmProfile.h"

#include "DbListGrid.h"
#include "Guarded.h"
#include "StoreDialogRun.h"
#include "TDbLiveQuery.h"
#include "UiText.h"
#include "ui_fmProfile.h"

#include <QItemSelectionModel>
#include <QMenu>

namespace {
const std::vector<TListColumn> kColumns = {
    {"PFNo", "No", 34}, {"PFName", "Name", 145}, {"PFTestName", "Test Name", 139}, {"PFTestID", "Test ID", 136}};
}

TfrmProfiles::TfrmProfiles(TProfilesDialog &logic, QWidget *parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TfrmProfiles>()), FLogic(logic) {
  FUi->setupUi(this);
  SetupListGrid(FUi->dbgProfiles, kColumns);
  FMenu = new QMenu(this);
  FMenu->setObjectName("pmFiles");
  FSaveToFile = FMenu->addAction("Save Selected Profile to .pff File");
  FSaveToFile->setObjectName("SaveSelectedFormtoFile1");
  FLoadFile = FMenu->addAction("Load Profile From .pff File");
  FLoadFile->setObjectName("LoadFormFile1");
  PopupMenu = [](QMenu &menu, const QPoint &at) { menu.exec(at); };
  connect(FSaveToFile, &QAction::triggered, this, [this] { Run([this] { FLogic.SaveSelectedToFile(); }); });
  connect(FLoadFile, &QAction::triggered, this, [this] { Run([this] { FLogic.LoadFromFile(); }); });
  connect(FUi->edtPFName, &QLineEdit::textChanged, this, [this](const QString &t) {
    // This is skipped during ShowState, whose setText would otherwise report the logic's own name
    // back to it as a user edit.
    if (!FShowing) Run([this, t] { FLogic.NameChanged(t.toStdString()); });
  });
  connect(FUi->dbgProfiles, &QTableWidget::cellClicked, this,
          [this](int row, int) { Run([this, row] { FLogic.RowClicked(row); }); });
  // The highlighted row is the current one, however it was reached: by the
  // mouse or by the arrow keys.
  connect(FUi->dbgProfiles->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex &current) {
            // Skipped under FShowing, so that refilling or selecting rows in ShowState does not
            // re-enter RowClicked. An invalid index, as when there is no current row, is ignored.
            if (!FShowing && current.isValid()) Run([this, row = current.row()] { FLogic.RowClicked(row); });
          });
  connect(FUi->dbgProfiles, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { Run([this, row] { FLogic.RowDoubleClicked(row); }); });
  connect(FUi->btnOK, &QPushButton::clicked, this, [this] { Run([this] { FLogic.OkClicked(); }); });
  connect(FUi->btnCancel, &QPushButton::clicked, this, [this] { Run([this] { FLogic.CancelClicked(); }); });
  connect(FUi->btnSave, &QPushButton::clicked, this, [this] { Run([this] { FLogic.SaveClicked(); }); });
  connect(FUi->btnDelete, &QPushButton::clicked, this, [this] { Run([this] { FLogic.DeleteClicked(); }); });
  connect(FUi->btnFiles, &QPushButton::clicked, this, [this] {
    // The logic call runs first, so its state is already shown when the menu opens. By default
    // PopupMenu just runs the menu's exec at that point.
    Run([this] { FLogic.FilesClicked(); });
    // Just below the button, a little in from its left edge.
    PopupMenu(*FMenu, mapToGlobal(FUi->btnFiles->geometry().topLeft() + QPoint(10, 35)));
  });
}

TfrmProfiles::~TfrmProfiles() = default;

void TfrmProfiles::showEvent(QShowEvent *event) {
  // The logic's Show runs under Guarded with its prompts. ShowState then fills the widgets before
  // the base class handles the show, so the window opens already filled.
  Guarded(FLogic.Prompts(), [this] { FLogic.Show(); });
  ShowState();
  QDialog::showEvent(event);
}

void TfrmProfiles::Run(const std::function<void()> &handler) {
  // Every handler goes through RunDialogHandler with this dialog, the logic and the name edit.
  // ShowState is passed as the step that redisplays the logic's state.
  RunDialogHandler(*this, FLogic, *FUi->edtPFName, handler, [this] { ShowState(); });
}

void TfrmProfiles::ShowState() {
  FShowing = true;
  for (QWidget *w : std::initializer_list<QWidget *>{FUi->edtPFName, FUi->lblSaveAs, FUi->btnSave})
    w->setVisible(FLogic.NameVisible);
  FUi->btnOK->setVisible(FLogic.OkVisible);
  // Enter chooses the highlighted profile (Load Profile) or saves under the
  // typed name (Save Profile As).
  FUi->btnOK->setDefault(FLogic.OkVisible);
  FUi->btnSave->setDefault(FLogic.NameVisible);
  FUi->btnOK->setEnabled(FLogic.OkEnabled);
  FUi->btnSave->setEnabled(FLogic.SaveEnabled);
  FUi->btnDelete->setEnabled(FLogic.DeleteEnabled);
  if (FUi->edtPFName->text().toStdString() != FLogic.NameText) FUi->edtPFName->setText(ToDisplayText(FLogic.NameText));
  // The grid is refilled when the logic's ListChanged counter has moved or its row count differs
  // from the list's record count. Otherwise only the list's current row is selected, and a
  // negative RecNo selects nothing.
  if (FShownList != FLogic.ListChanged || FUi->dbgProfiles->rowCount() != FLogic.List().RecordCount()) {
    FShownList = FLogic.ListChanged;
    FillListGrid(FUi->dbgProfiles, FLogic.List(), kColumns);
  } else if (FLogic.List().RecNo() >= 0) {
    FUi->dbgProfiles->selectRow(FLogic.List().RecNo());
  }
  FShowing = false;
}

bool ShowProfilesDialog(TProfilesDialog &logic, QWidget *parent) {
  TfrmProfiles dialog(logic, parent);
  return dialog.exec() == QDialog::Accepted;
}
