/*
 * Holds statement text and named parameters for one connection. Open runs a select and copies its
 * rows into the base cursor, and ExecSql runs any other statement after checking that the store is
 * writable.
 */
#include "TDbQuery.h"

#include "DbBinding.h"
#include "DbInternal.h"

void TDbQuery::SetSql(const std::string &text) {
  Close();
  FSql = text;
}

void TDbQuery::SetSql(std::initializer_list<std::string> lines) { SetSql(std::vector<std::string>(lines)); }

void TDbQuery::SetSql(const std::vector<std::string> &lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  SetSql(text);
}

void TDbQuery::SetParam(const std::string &name, TFieldValue value) {
  // The name gets a leading colon so "pPF" and ":pPF" share one entry.
  std::string key = name.rfind(':', 0) == 0 ? name : ":" + name;
  for (auto &p : FParams)
    if (p.first == key) {
      p.second = std::move(value);
      return;
    }
  FParams.emplace_back(key, std::move(value));
}

void TDbQuery::Open() {
  Close();
  QSqlQuery q = PrepareBound(FConn, FSql, FParams);
  RunOrThrow(q);
  // The check comes after execution, so a non-select given to Open has already run when this
  // throws.
  if (!q.isSelect()) throw EDbError("The statement returns no rows: " + FSql);
  LoadRows(q, FConn, 0);
}

int TDbQuery::ExecSql() {
  Close();
  FConn.RequireWritable();
  QSqlQuery q = PrepareBound(FConn, FSql, FParams);
  RunOrThrow(q);
  return q.numRowsAffected();
}
