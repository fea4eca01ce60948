/*
 * Keeps an updatable in-memory copy of one table, each row tagged with the store's row id, which
 * is selected as a hidden first column. Open loads with one skipped column, so FSkipped[i] holds
 * the id of FRows[i]. Append and Edit fill FBuffer and SetValue marks columns in FChanged. Post
 * writes only the marked columns and then reads the row back over the cached copy. While an edit
 * is pending, CurrentRow returns the buffer and any cursor move posts it first.
 */
#include "TDbLiveQuery.h"

#include "DbBinding.h"

namespace {
// The alias keeps the row id from clashing with the table's own columns.
const char *const RowIdColumn = "TmRowId_";

// A server's rules hide a change of a row this user may not change: it
// changes nothing and says nothing. That is a refusal, and said as one.
void RequireChanged(const TDbConnection &conn, QSqlQuery &q, const std::string &table) {
  // On the local file nothing is checked. On a server an update or delete that touched no row is
  // treated as refused.
  if (!conn.IsServer() || q.numRowsAffected() > 0) return;
  throw EDbError("The database server refused the change of this row of " + table +
                 ": it belongs to another teacher, or it was deleted since the list was read. Nothing was changed.");
}

std::string SelectText(const TDbConnection &conn, const std::string &table, const std::string &filter,
                       const std::string &order, const std::string &extra = "") {
  // The row id comes first because LoadRows is told to skip exactly one leading column.
  std::string sql = "select " + conn.RowIdColumn() + " as " + RowIdColumn + ", * from " + conn.Quoted(table);
  std::string where = filter;
  // The filter is put in parentheses so an "or" in it cannot escape the extra condition: "a or b"
  // becomes "(a or b) and extra".
  if (!extra.empty()) where = where.empty() ? extra : "(" + where + ") and " + extra;
  if (!where.empty()) sql += " where " + where;
  if (!order.empty()) sql += " order by " + order;
  return sql;
}
} // namespace

void TDbLiveQuery::Open(const std::string &table, const std::string &filter, const std::string &order) {
  // Close resets without posting, so any pending edit is dropped.
  Close();
  FTable = table;
  FFilter = filter;
  FOrder = order;
  QSqlQuery q = PrepareBound(FConn, SelectText(FConn, table, filter, order), {});
  RunOrThrow(q);
  LoadRows(q, FConn, 1);
  // The state becomes Browse only after LoadRows, so the First call inside it does not try to
  // post.
  FState = TTableState::Browse;
}

void TDbLiveQuery::Close() {
  Reset();
  FState = TTableState::Inactive;
  FBuffer.clear();
}

void TDbLiveQuery::Refresh() {
  if (FTable.empty()) throw EDbError("The list was never opened.");
  Open(FTable, FFilter, FOrder);
}

const std::vector<TFieldValue> &TDbLiveQuery::CurrentRow() const {
  // Reads during an edit see the unsaved values.
  if (FState == TTableState::Edit || FState == TTableState::Insert) return FBuffer;
  return TDbCursor::CurrentRow();
}

void TDbLiveQuery::BeforeMove() {
  if (FState == TTableState::Edit || FState == TTableState::Insert) Post();
}

void TDbLiveQuery::Append() {
  if (FState == TTableState::Inactive) throw EDbError("The list is not open.");
  // Any pending edit is posted before the new row starts.
  BeforeMove();
  FBuffer.assign(FColumns.size(), std::monostate{});
  // Nothing is marked changed, so the insert names only the columns that get set and the table's
  // defaults fill the rest.
  FChanged.assign(FColumns.size(), false);
  FState = TTableState::Insert;
}

void TDbLiveQuery::Edit() {
  // A second Edit keeps the buffer and the marks already made.
  if (FState == TTableState::Edit || FState == TTableState::Insert) return;
  // The base CurrentRow throws when there is no current row, leaving the state unchanged.
  FBuffer = TDbCursor::CurrentRow();
  FChanged.assign(FColumns.size(), false);
  FState = TTableState::Edit;
}

void TDbLiveQuery::SetValue(const std::string &field, TFieldValue value) {
  if (FState != TTableState::Edit && FState != TTableState::Insert) throw EDbError("The list is not being edited.");
  int i = RequireField(field);
  FBuffer[i] = std::move(value);
  FChanged[i] = true;
}

void TDbLiveQuery::Cancel() {
  if (FState == TTableState::Edit || FState == TTableState::Insert) FState = TTableState::Browse;
  // FChanged is left as it is; Append and Edit reassign it before it is read again.
  FBuffer.clear();
}

TFieldValue TDbLiveQuery::InsertBuffer() {
  std::string names, values;
  std::vector<std::pair<std::string, TFieldValue>> params;
  for (size_t i = 0; i < FColumns.size(); ++i) {
    if (!FChanged[i]) continue;
    // The parameter is named after the column index, so each name is unique within the statement.
    std::string p = ":v" + std::to_string(i);
    names += (names.empty() ? "" : ", ") + FConn.Quoted(FColumns[i].Name);
    values += (values.empty() ? "" : ", ") + p;
    params.emplace_back(p, FBuffer[i]);
  }
  std::string sql = "insert into " + FConn.Quoted(FTable) +
                    (names.empty() ? " default values" : " (" + names + ") values (" + values + ")");
  // The server has no last-insert id to ask for: the insert returns it.
  if (FConn.IsServer()) sql += " returning " + FConn.RowIdColumn();
  QSqlQuery q = PrepareBound(FConn, sql, params);
  RunOrThrow(q);
  // On a server the id comes from the returning clause, or 0 when no row comes back. The local
  // file asks the driver for the last insert id.
  if (FConn.IsServer()) return static_cast<int64_t>(q.next() ? q.value(0).toLongLong() : 0);
  return static_cast<int64_t>(q.lastInsertId().toLongLong());
}

void TDbLiveQuery::UpdateBuffer() {
  std::string sets;
  std::vector<std::pair<std::string, TFieldValue>> params;
  for (size_t i = 0; i < FColumns.size(); ++i) {
    if (!FChanged[i]) continue;
    std::string p = ":v" + std::to_string(i);
    sets += (sets.empty() ? "" : ", ") + FConn.Quoted(FColumns[i].Name) + " = " + p;
    params.emplace_back(p, FBuffer[i]);
  }
  // When no column was changed nothing is sent and no refusal check runs, but Post still reads the
  // row back.
  if (sets.empty()) return;
  params.emplace_back(":rowId", FSkipped[FCur]);
  QSqlQuery q = PrepareBound(FConn, "update " + FConn.Quoted(FTable) + " set " + sets + " where " + FConn.RowIdColumn() + " = :rowId", params);
  RunOrThrow(q);
  RequireChanged(FConn, q, FTable);
}

// Reads a posted row back, so the list shows what the table holds (the
// store may have converted a value to its column's type).
std::vector<TFieldValue> TDbLiveQuery::ReadRow(const TFieldValue &rowId) {
  // A second cursor on the same connection reuses LoadRows with the same select, so the column
  // order matches FColumns.
  TDbLiveQuery one(FConn);
  QSqlQuery q = PrepareBound(FConn, SelectText(FConn, FTable, "", "", FConn.RowIdColumn() + " = :rowId"), {{":rowId", rowId}});
  RunOrThrow(q);
  one.LoadRows(q, FConn, 1);
  if (one.FRows.empty()) throw EDbError("The posted row cannot be read back from " + FTable);
  return one.FRows.front();
}

void TDbLiveQuery::Post() {
  // RequireWritable throws before any write, leaving the state and buffer pending.
  if (FState == TTableState::Insert || FState == TTableState::Edit) FConn.RequireWritable();
  if (FState == TTableState::Insert) {
    TFieldValue rowId = InsertBuffer();
    // The new row joins the end of the list whatever the order is, and the cursor moves to it.
    FRows.push_back(ReadRow(rowId));
    FSkipped.push_back(rowId);
    FCur = RecordCount() - 1;
  } else if (FState == TTableState::Edit) {
    UpdateBuffer();
    FRows[FCur] = ReadRow(FSkipped[FCur]);
  } else {
    return;
  }
  FState = TTableState::Browse;
  // A row is now current, so Eof is cleared.
  FEof = false;
  FBuffer.clear();
}

void TDbLiveQuery::Delete() {
  // Deleting an unposted new row only drops the buffer.
  if (FState == TTableState::Insert) return Cancel();
  // The check is made on the cached row, not the buffer, so an edit in progress still names the
  // row to delete.
  TDbCursor::CurrentRow(); // throws when there is no row
  FConn.RequireWritable();
  // A pending edit is discarded, not posted.
  Cancel();
  QSqlQuery q =
      PrepareBound(FConn, "delete from " + FConn.Quoted(FTable) + " where " + FConn.RowIdColumn() + " = :rowId",
                   {{":rowId", FSkipped[FCur]}});
  RunOrThrow(q);
  RequireChanged(FConn, q, FTable);
  // The cached row goes only after the store confirms the delete. The cursor keeps its index,
  // which is now the next row: with 3 rows, deleting index 2 leaves FCur at 1, and an emptied list
  // leaves it at -1.
  FRows.erase(FRows.begin() + FCur);
  FSkipped.erase(FSkipped.begin() + FCur);
  if (FCur >= RecordCount()) FCur = RecordCount() - 1;
  FEof = FRows.empty();
}

bool TDbLiveQuery::Locate(const std::string &field, const std::string &value) {
  // The match uses ValueText of the cached rows, so a Boolean compares as "True" or "False" and a
  // null as "". When nothing matches, the cursor stays where it was.
  BeforeMove();
  int col = RequireField(field);
  for (int r = 0; r < RecordCount(); ++r)
    if (ValueText(FRows[r][col], FColumns[col].Type) == value) {
      FCur = r;
      FEof = false;
      return true;
    }
  return false;
}
