/*
 * Shows the master record's answer key (fields Q1..Qn) and point values (P1..Pn) as two one-row
 * grids over the same TMemTable, and each cell edit writes into its edit buffer. EditMasterData
 * puts the record into edit, runs the dialog modally, then posts or cancels it. Each grid's
 * delegate gives its cells a line edit whose validator runs every typed character through a key
 * filter: MasterAnswerKey with the allowed labels for answers, DecimalKeyAccepted for points.
 */
#include "fmEditMasterData.h"

#include "TMemTable.h"
#include "UiText.h"
#include "uMasterEdit.h"
#include "uPenaltySetup.h"
#include "ui_fmEditMasterData.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QValidator>

namespace {
// One row: the master record as its edit buffer holds it, one column per
// field; changes stay in the buffer.
class TMasterRowModel : public QAbstractTableModel {
public:
  TMasterRowModel(TMemTable &master, const char *letter, int n, QObject *parent)
      : QAbstractTableModel(parent), FMaster(master), FLetter(letter), FQuestions(n) {}
  // A valid parent gets 0 rows and columns, keeping the model a flat table of one row by n
  // columns.
  int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
  int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : FQuestions; }
  // Column numbers are zero-based and fields one-based: column 0 maps to Q1 or P1.
  std::string Field(int column) const { return FLetter + std::to_string(column + 1); }

  QVariant data(const QModelIndex &index, int role) const override {
    // An empty table shows blank cells.
    if (!index.isValid() || FMaster.IsEmpty()) return {};
    const std::string value = FMaster.AsString(Field(index.column()));
    if (role == Qt::DisplayRole || role == Qt::EditRole) return ToDisplayText(value);
    if (role == Qt::BackgroundRole && MasterCellHighlighted(value))
      return QColor(kMasterHighlight.Red, kMasterHighlight.Green, kMasterHighlight.Blue);
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    // Point headers read P1, P2 and so on; answer headers show only the number.
    return FLetter == "P" ? QString("P%1").arg(section + 1) : QString::number(section + 1);
  }
  Qt::ItemFlags flags(const QModelIndex &index) const override {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
  }
  bool setData(const QModelIndex &index, const QVariant &value, int role) override {
    // Writing is refused while the table is in Browse state; EditMasterData has it in edit, and
    // the change stays in the buffer until Post.
    if (role != Qt::EditRole || !index.isValid() || FMaster.State() == TTableState::Browse) return false;
    FMaster.SetString(Field(index.column()), value.toString().toStdString());
    emit dataChanged(index, index);
    return true;
  }

private:
  TMemTable &FMaster;
  std::string FLetter;
  int FQuestions;
};

// Each typed character passes through `accept`: dropped when it gives
// nothing, otherwise replaced by what it gives (upper case).
class TKeyValidator : public QValidator {
public:
  TKeyValidator(std::function<std::optional<char>(char)> accept, QObject *parent)
      : QValidator(parent), FAccept(std::move(accept)) {}
  // Any refused character makes the whole input Invalid, so that keystroke is rejected; otherwise
  // each character is swapped for what FAccept gives.
  State validate(QString &input, int &) const override {
    QString out;
    for (QChar c : input) {
      // toLatin1 gives 0 for characters outside Latin-1, which are refused without calling
      // FAccept.
      auto kept = c.toLatin1() ? FAccept(c.toLatin1()) : std::nullopt;
      if (!kept) return Invalid;
      out += QChar(*kept);
    }
    input = out;
    return Acceptable;
  }

private:
  std::function<std::optional<char>(char)> FAccept;
};

class TCellDelegate : public QStyledItemDelegate {
public:
  TCellDelegate(std::function<std::optional<char>(char)> accept, int maxLength, QObject *parent)
      : QStyledItemDelegate(parent), FAccept(std::move(accept)), FMaxLength(maxLength) {}
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override {
    auto *edit = new QLineEdit(parent);
    // One character for an answer, ten for a point value.
    edit->setMaxLength(FMaxLength);
    edit->setValidator(new TKeyValidator(FAccept, edit));
    return edit;
  }

private:
  std::function<std::optional<char>(char)> FAccept;
  int FMaxLength;
};

void SetUpGrid(QTableView *grid, QAbstractItemModel *model, QAbstractItemDelegate *delegate, int width) {
  grid->setModel(model);
  grid->setItemDelegate(delegate);
  grid->verticalHeader()->hide();
  for (int c = 0; c < model->columnCount(); ++c) grid->setColumnWidth(c, width);
  // The height fits the header, the one row, a horizontal scroll bar and 4 extra pixels.
  grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() + grid->verticalHeader()->defaultSectionSize() +
                       grid->horizontalScrollBar()->sizeHint().height() + 4);
}
} // namespace

TfrmEditMasterData::TfrmEditMasterData(TMemTable &master, const std::string &allowed, int n, QWidget *parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TfrmEditMasterData>()) {
  FUi->setupUi(this);
  // The allowed labels are captured by value because the lambda lives on in the delegates.
  auto answerKey = [allowed](char key) { return MasterAnswerKey(key, allowed); };
  // A point key is kept unchanged when DecimalKeyAccepted accepts it, and refused otherwise.
  auto pointKey = [](char key) -> std::optional<char> {
    if (DecimalKeyAccepted(key)) return key;
    return std::nullopt;
  };
  SetUpGrid(FUi->dbgMaster, new TMasterRowModel(master, "Q", n, this), new TCellDelegate(answerKey, 1, this), 30);
  SetUpGrid(FUi->dbgPoints, new TMasterRowModel(master, "P", n, this), new TCellDelegate(pointKey, 10, this), 35);
  connect(FUi->btnOk, &QPushButton::clicked, this, [this] {
    // A cell still being edited counts: moving off it stores its text.
    for (QTableView *grid : {FUi->dbgMaster, FUi->dbgPoints}) {
      const QModelIndex cell = grid->currentIndex();
      grid->setCurrentIndex({});
      grid->setCurrentIndex(cell);
    }
    accept();
  });
  connect(FUi->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmEditMasterData::~TfrmEditMasterData() = default;

QTableView *TfrmEditMasterData::dbgMaster() const { return FUi->dbgMaster; }
QTableView *TfrmEditMasterData::dbgPoints() const { return FUi->dbgPoints; }

void TfrmEditMasterData::ShowQuestion(int q) {
  // A q outside 1..n, such as the default 0, leaves the current cells as they are.
  if (q < 1 || q > FUi->dbgMaster->model()->columnCount()) return;
  // Both grids move to column q-1, so the point value stays under its answer.
  for (QTableView *grid : {FUi->dbgMaster, FUi->dbgPoints}) grid->setCurrentIndex(grid->model()->index(0, q - 1));
  FUi->dbgMaster->setFocus();
  // A hidden dialog is scrolled later, from showEvent.
  if (isVisible()) ScrollToCurrent();
}

// The grids know their width only once the shown dialog is laid out.
void TfrmEditMasterData::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  QTimer::singleShot(0, this, [this] { ScrollToCurrent(); });
}

void TfrmEditMasterData::ScrollToCurrent() {
  for (QTableView *grid : {FUi->dbgMaster, FUi->dbgPoints})
    if (grid->currentIndex().isValid()) grid->scrollTo(grid->currentIndex(), QAbstractItemView::PositionAtCenter);
}

bool EditMasterData(TMemTable &master, const std::string &allowed, int n, QWidget *parent, int question) {
  // With no master record, the dialog is not shown and false is returned.
  if (master.IsEmpty()) return false;
  // Both models read the current record, so the first record becomes the one edited.
  master.First();
  master.Edit();
  TfrmEditMasterData dialog(master, allowed, n, parent);
  dialog.ShowQuestion(question);
  if (dialog.exec() == QDialog::Accepted) {
    master.Post();
    return true;
  }
  // Cancel drops every cell change held in the edit buffer.
  master.Cancel();
  return false;
}
