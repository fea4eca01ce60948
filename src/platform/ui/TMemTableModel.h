#pragma once
// A grid's view of a TMemTable: chosen fields as columns, records as rows.
// Cell text and colour can be given by hooks (a cell being loaded); edits
// post through the table, so its observers (rescoring) run as usual.
#include "TMemTable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TGridColumn {
  std::string Field;
  QString Title;
  int Width = 40;
  bool ReadOnly = false;
};

class TMemTableModel : public QAbstractTableModel {
public:
  TMemTableModel(TMemTable &table, std::vector<TGridColumn> columns, QObject *parent = nullptr);
  ~TMemTableModel() override;

  void SetColumns(std::vector<TGridColumn> columns);
  const std::vector<TGridColumn> &Columns() const { return FColumns; }
  // (row, field, stored text) → shown text; the stored text by default.
  std::function<std::string(int, const std::string &, const std::string &)> DisplayText;
  // (row, field, stored text) → background colour, none for the window's.
  std::function<std::optional<QColor>(int, const std::string &, const std::string &)> CellColor;
  // Runs when a cell edit starts (the record in view is being edited).
  std::function<void(int row)> EditStarted;
  // Runs a cell's edit (the record posted, so its observers rescore); the
  // window passes its guard so an error shows its box and ends there.
  std::function<void(const std::function<void()> &edit)> RunEdit;
  // Runs once the grid has closed the cell's editor.
  std::function<void()> EditDone;

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;

  void Reload();

private:
  TMemTable &FTable;
  std::vector<TGridColumn> FColumns;
  int FObserver = 0;
  bool FPosting = false;
};
