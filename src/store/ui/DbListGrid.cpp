/*
 * Sets up and fills a read-only list widget with one selectable row, from a database cursor:
 * SetupListGrid once for the columns, then FillListGrid whenever the rows change.
 */
#include "DbListGrid.h"

#include "TDbCursor.h"
#include "UiText.h"

#include <QHeaderView>
#include <QTableWidget>

void SetupListGrid(QTableWidget *grid, const std::vector<TListColumn> &columns) {
  grid->setColumnCount(static_cast<int>(columns.size()));
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    // The table widget takes ownership of each new header item.
    grid->setHorizontalHeaderItem(c, new QTableWidgetItem(columns[c].Title));
    grid->setColumnWidth(c, columns[c].Width);
  }
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->setVisible(false);
  grid->verticalHeader()->setDefaultSectionSize(20);
  grid->horizontalHeader()->setStretchLastSection(true);
}

void FillListGrid(QTableWidget *grid, TDbCursor &rows, const std::vector<TListColumn> &columns) {
  // Filling moves the cursor over every row, so its row is kept and restored afterwards.
  const int current = rows.RecNo();
  grid->setRowCount(rows.RecordCount());
  for (int r = 0; r < rows.RecordCount(); ++r) {
    rows.MoveTo(r);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
      auto *item = new QTableWidgetItem(ToDisplayText(rows.AsString(columns[c].Field)));
      if (c == 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid->setItem(r, c, item);
    }
  }
  // An out-of-range row, such as -1 for an empty result, is neither restored nor selected.
  if (current >= 0 && current < rows.RecordCount()) {
    rows.MoveTo(current);
    grid->selectRow(current);
  }
}
