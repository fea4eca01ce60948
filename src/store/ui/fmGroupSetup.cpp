/*
 * Runs the question groups dialog: two grids over the groups and questions tables through
 * TMemTableModel, with the buttons calling FSetup. The grids and the tables' cursors follow each
 * other both ways: picking a row moves the cursor, and after each command ShowCurrentRows selects
 * and scrolls to the cursor's row. Run wraps each command so an exception shows its message box
 * and the dialog stays open.
 */
#include "fmGroupSetup.h"

#include "IPrompts.h"
#include "TMemTableModel.h"
#include "ui_fmGroupSetup.h"

#include <QHeaderView>
#include <algorithm>
#include <exception>

TfrmGroupSetup::TfrmGroupSetup(TMemTable &groups, TMemTable &questions, IPrompts &prompts, bool mainEdition,
                               QWidget *parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TfrmGroupSetup>()), FGroups(groups), FQuestions(questions),
      FPrompts(prompts), FSetup(groups, questions, prompts) {
  FUi->setupUi(this);
  // The window title depends on the edition.
  setWindowTitle(mainEdition ? "Orvanta Question Groups Setup" : "Brightfold Question Groups Setup");
  FGroupsModel =
      new TMemTableModel(groups, {{"GGroupNo", "Group", 45, true}, {"GGroupDesc", "Description", 195, true}}, this);
  FQuestionsModel =
      new TMemTableModel(questions, {{"QQuestionNo", "Question", 57, true}, {"QGroups", "Group(s)", 227, true}}, this);
  FUi->dbgGroups->setModel(FGroupsModel);
  FUi->dbgQuestions->setModel(FQuestionsModel);
  for (QTableView *grid : {FUi->dbgGroups, FUi->dbgQuestions}) {
    // The cast holds because both grids were given a TMemTableModel just above.
    auto *model = static_cast<TMemTableModel *>(grid->model());
    // The layout's widths, widened where a heading would not fit.
    for (size_t c = 0; c < model->Columns().size(); ++c) {
      const int column = static_cast<int>(c);
      grid->setColumnWidth(column,
                           std::max(model->Columns()[c].Width, grid->horizontalHeader()->sectionSizeHint(column)));
    }
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
  }
  // The table's cursor follows the row the user picks.
  connect(FUi->dbgGroups->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex &row) {
            // The RecNo check skips a move when the cursor is already there, as when
            // ShowCurrentRows set the current index from it.
            if (row.isValid() && row.row() != FGroups.RecNo()) FGroups.MoveTo(row.row());
          });
  connect(FUi->dbgQuestions->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex &row) {
            if (row.isValid() && row.row() != FQuestions.RecNo()) FQuestions.MoveTo(row.row());
          });
  connect(FUi->BitBtn3, &QPushButton::clicked, this, [this] { Run([this] { FSetup.NewGroup(); }); });
  connect(FUi->btnDeleteGroup, &QPushButton::clicked, this, [this] { Run([this] { FSetup.DeleteGroup(); }); });
  connect(FUi->btnAddQuestion, &QPushButton::clicked, this, [this] { Run([this] { FSetup.AddQuestion(); }); });
  // Double-clicking a question does the same as the Add Question button.
  connect(FUi->dbgQuestions, &QTableView::doubleClicked, this, [this] { Run([this] { FSetup.AddQuestion(); }); });
  connect(FUi->btnRemoveQuestion, &QPushButton::clicked, this, [this] { Run([this] { FSetup.RemoveQuestion(); }); });
  connect(FUi->btnSave, &QPushButton::clicked, this, [this] { Run([this] { FSetup.SaveSettings(); }); });
  connect(FUi->btnRead, &QPushButton::clicked, this, [this] { Run([this] { FSetup.ReadSettings(); }); });
  connect(FUi->btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmGroupSetup::~TfrmGroupSetup() = default;

QTableView *TfrmGroupSetup::dbgGroups() const { return FUi->dbgGroups; }
QTableView *TfrmGroupSetup::dbgQuestions() const { return FUi->dbgQuestions; }

void TfrmGroupSetup::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  setFixedSize(size()); // a fixed border
  // Both cursors start on their first row each time the dialog is shown, and the grids follow
  // them.
  if (!FGroups.IsEmpty()) FGroups.First();
  if (!FQuestions.IsEmpty()) FQuestions.First();
  ShowCurrentRows();
}

void TfrmGroupSetup::Run(const std::function<void()> &command) {
  try {
    command();
  } catch (const std::exception &e) {
    ShowError(FPrompts, e.what()); // a file that cannot be read or written
  }
  // Called after success and after failure alike, since a command may have moved either cursor.
  ShowCurrentRows();
}

void TfrmGroupSetup::ShowCurrentRows() {
  const std::pair<QTableView *, TMemTable *> grids[] = {{FUi->dbgGroups, &FGroups}, {FUi->dbgQuestions, &FQuestions}};
  for (auto [grid, table] : grids) {
    // A negative RecNo, meaning no current row, selects nothing in that grid.
    if (table->RecNo() < 0) continue;
    QModelIndex row = grid->model()->index(table->RecNo(), 0);
    grid->setCurrentIndex(row);
    grid->scrollTo(row);
  }
}

void ShowGroupSetup(TMemTable &groups, TMemTable &questions, IPrompts &prompts, bool mainEdition, QWidget *parent) {
  TfrmGroupSetup dialog(groups, questions, prompts, mainEdition, parent);
  // The result of exec is not used, so the caller does not tell OK from closing.
  dialog.exec();
}
