#pragma once
// A one-row-selection list showing chosen columns of a database result, with
// the result's cursor on the selected row.
#include <QString>
#include <string>
#include <vector>

class QTableWidget;
class TDbCursor;

struct TListColumn {
  std::string Field;
  QString Title;
  int Width = 40;
};

// Sets the columns (titles and widths) and the one-row selection.
void SetupListGrid(QTableWidget *grid, const std::vector<TListColumn> &columns);
// Shows every row of rows and selects the cursor's row.
void FillListGrid(QTableWidget *grid, TDbCursor &rows, const std::vector<TListColumn> &columns);
