/*
 * Carries out schema changes on the connection, and every change goes through ExecuteStatement,
 * which first checks that the database may be written and empties the cached server column lists.
 * A column gets a new type by building a copy of the table with the new type, copying the rows,
 * dropping the original, renaming the copy and replaying the saved index statements. The copy is
 * named after the table plus "_rebuild". Each public routine runs inside InTransaction, so a throw
 * at any step rolls back all of them.
 */
#include "DbSchema.h"

#include "DbInternal.h"
#include "TextCase.h"

#include <cctype>

namespace {
// The statements that recreate the table's indexes after the rebuild.
std::vector<std::string> IndexStatements(TDbConnection &conn, const std::string &table) {
  QSqlQuery q(conn.Impl().Db);
  // Indexes SQLite makes itself for keys have no sql text and cannot be replayed, so they are left
  // out here.
  q.prepare("select sql from sqlite_master where type = 'index' and tbl_name = :t and sql is not null");
  q.bindValue(":t", ToQ(table));
  RunOrThrow(q);
  std::vector<std::string> out;
  while (q.next()) out.push_back(FromQ(q.value(0).toString()));
  return out;
}

void RebuildTable(TDbConnection &conn, const std::string &table, const std::string &column,
                  const std::string &newType) {
  std::vector<TDbColumn> cols = conn.TableColumns(table);
  std::string defs, names;
  bool found = false;
  for (const auto &c : cols) {
    bool target = SameText(c.Name, column);
    found = found || target;
    defs += (defs.empty() ? "" : ", ") + QuoteName(c.Name) + " " + (target ? newType : c.DeclType);
    names += (names.empty() ? "" : ", ") + QuoteName(c.Name);
  }
  if (!found) throw EDbError("Column " + column + " not found in table " + table);
  // Read before the drop, since dropping the table drops its indexes with it.
  std::vector<std::string> indexes = IndexStatements(conn, table);
  std::string temp = table + "_rebuild";
  ExecuteStatement(conn, "create table " + QuoteName(temp) + " (" + defs + ")");
  // Copying rowid as well keeps each row at the row number it had before the rebuild.
  ExecuteStatement(conn, "insert into " + QuoteName(temp) + " (rowid, " + names + ") select rowid, " + names +
                             " from " + QuoteName(table) + " order by rowid");
  ExecuteStatement(conn, "drop table " + QuoteName(table));
  ExecuteStatement(conn, "alter table " + QuoteName(temp) + " rename to " + QuoteName(table));
  for (const auto &sql : indexes) ExecuteStatement(conn, sql);
}

} // namespace

void ExecuteStatement(TDbConnection &conn, const std::string &sql) {
  conn.RequireWritable();
  conn.Impl().ServerColumns.clear();
  QSqlQuery q(conn.Impl().Db);
  if (!q.exec(ToQ(sql))) throw EDbError(RefusalText(q.lastError()));
}

void AlterColumnType(TDbConnection &conn, const std::string &table, const std::string &column,
                     const std::string &newType) {
  InTransaction(conn, [&] { RebuildTable(conn, table, column, newType); });
}

void ExecuteStatements(TDbConnection &conn, const std::vector<std::string> &statements) {
  InTransaction(conn, [&] {
    for (const auto &sql : statements) ExecuteStatement(conn, sql);
  });
}

void AddColumns(TDbConnection &conn, const std::string &table, const std::vector<std::string> &columnDefs) {
  InTransaction(conn, [&] {
    for (const auto &def : columnDefs) ExecuteStatement(conn, "alter table " + QuoteName(table) + " add column " + def);
  });
}
