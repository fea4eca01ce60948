#pragma once
// TDbQuery: one statement bound to the connection. Select statements read
// their rows into memory (so a probing select never holds a lock on the
// table); other statements run with ExecSql. Values reach the statement only
// as bound parameters, written in the text as a colon and a name (":pPF").
#include "TDbCursor.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class TDbConnection;

class TDbQuery : public TDbCursor {
public:
  explicit TDbQuery(TDbConnection &conn) : FConn(conn) {}

  // Replaces the text (and closes the result); several lines are joined with
  // line breaks.
  void SetSql(const std::string &text);
  void SetSql(std::initializer_list<std::string> lines);
  void SetSql(const std::vector<std::string> &lines);
  const std::string &Sql() const { return FSql; }

  // Parameters, by name with or without the colon; a value set twice keeps the last.
  void ParamInteger(const std::string &name, int64_t value) { SetParam(name, value); }
  void ParamText(const std::string &name, const std::string &value) { SetParam(name, value); }
  void ParamBoolean(const std::string &name, bool value) { SetParam(name, value); }
  void ParamDouble(const std::string &name, double value) { SetParam(name, value); }
  void ParamDate(const std::string &name, const TDbDate &value) { SetParam(name, DateToIso(value)); }
  void ParamNull(const std::string &name) { SetParam(name, std::monostate{}); }
  void ClearParams() { FParams.clear(); }

  void Open();   // runs a select and reads its rows; throws EDbError
  int ExecSql(); // runs any other statement; returns the rows it changed; throws EDbError
  void Close() { Reset(); }

private:
  void SetParam(const std::string &name, TFieldValue value);
  TDbConnection &FConn;
  std::string FSql;
  std::vector<std::pair<std::string, TFieldValue>> FParams;
};
