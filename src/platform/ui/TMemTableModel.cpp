/*
 * Adapts a TMemTable to Qt's table model: records are rows, and TGridColumn entries are columns
 * whose Field is looked up on every read. The constructor subscribes to the table's change notices
 * and the destructor unsubscribes. Any change resets the whole model, except a change posted by
 * setData itself, which redraws only the edited row or queues a reload.
 */
#include "TMemTableModel.h"

#include "UiText.h"

TMemTableModel::TMemTableModel(TMemTable &table, std::vector<TGridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), FTable(table), FColumns(std::move(columns)) {
  FObserver = FTable.OnAfterChange([this] {
    if (!FPosting) Reload();
  });
}

TMemTableModel::~TMemTableModel() { FTable.Unsubscribe(FObserver); }

void TMemTableModel::SetColumns(std::vector<TGridColumn> columns) {
  beginResetModel();
  FColumns = std::move(columns);
  endResetModel();
}

void TMemTableModel::Reload() {
  beginResetModel();
  endResetModel();
}

int TMemTableModel::rowCount(const QModelIndex &parent) const {
  // An inactive table shows no rows.
  return parent.isValid() || !FTable.Active() ? 0 : FTable.RecordCount();
}

int TMemTableModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FColumns.size());
}

QVariant TMemTableModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const TGridColumn &col = FColumns[index.column()];
  // A column whose field the table lacks shows empty cells.
  int fi = FTable.FieldIndex(col.Field);
  if (fi < 0) return {};
  std::string stored = TMemTable::ValueText(FTable.ValueAt(index.row(), fi));
  if (role == Qt::DisplayRole) {
    return ToDisplayText(DisplayText ? DisplayText(index.row(), col.Field, stored) : stored);
  }
  if (role == Qt::EditRole) return ToDisplayText(stored);
  if (role == Qt::BackgroundRole && CellColor) {
    if (auto c = CellColor(index.row(), col.Field, stored)) return *c;
  }
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

QVariant TMemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal && section < static_cast<int>(FColumns.size())) return FColumns[section].Title;
  return {};
}

Qt::ItemFlags TMemTableModel::flags(const QModelIndex &index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && !FColumns[index.column()].ReadOnly) f |= Qt::ItemIsEditable;
  return f;
}

bool TMemTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (role != Qt::EditRole || !index.isValid()) return false;
  const int row = index.row();
  const std::string field = FColumns[index.column()].Field;
  bool posted = false;
  auto edit = [&] {
    if (EditStarted) EditStarted(row);
    // Edit and SetString act on the current record, so the cursor must be on the edited row first.
    if (FTable.RecNo() != row) FTable.MoveTo(row);
    FTable.Edit();
    FTable.SetString(field, value.toString().toStdString());
    // FPosting keeps the observer from resetting the model during Post. It is cleared on both
    // paths, so a failed post does not mute later changes.
    FPosting = true;
    try {
      FTable.Post();
    } catch (...) {
      FPosting = false;
      FTable.Cancel();
      throw;
    }
    FPosting = false;
    posted = true;
  };
  if (RunEdit)
    RunEdit(edit);
  else
    edit();
  // If RunEdit never calls edit, or swallows its exception, posted stays false and the edit is
  // reported as refused.
  if (!posted) return false;
  // The grid is still closing the cell's editor: a reset now would pull the
  // editor and the current cell from under it. The record's row is redrawn
  // in place; a record that moved (re-keyed) is shown once the editor is gone.
  if (FTable.RecNo() == row)
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
  else
    QMetaObject::invokeMethod(
        this, [this] { Reload(); }, Qt::QueuedConnection);
  // Queued, so the hook runs after the grid has finished with the cell's editor.
  if (EditDone)
    QMetaObject::invokeMethod(
        this, [done = EditDone] { done(); }, Qt::QueuedConnection);
  return true;
}
