#pragma once
// TDbConnection: the one connection to the local database (an SQLite file).
// Statements (TDbQuery, TDbLiveQuery) are bound to it.
#include "DbTypes.h"
#include "TDbLogin.h"

#include <memory>
#include <string>
#include <vector>

class TDbConnection {
public:
  TDbConnection();
  ~TDbConnection();
  TDbConnection(const TDbConnection &) = delete;
  TDbConnection &operator=(const TDbConnection &) = delete;

  void SetPath(const std::string &path) { FPath = path; }
  const std::string &Path() const { return FPath; }

  // Opens the file (creating it when missing). False when it cannot be used
  // (not a database, or damaged); LastError() then holds the reason. A file
  // this user may not write, or one in a folder this user may not write, is
  // opened read-only: it can be read, and every change throws EDbError
  // saying why it cannot be saved.
  bool Open(const TDbLogin &login);
  // While open, changes go to a write-ahead log beside the file (fast single
  // inserts); closing folds the log back, so the file alone holds all data.
  void Close();
  bool Connected() const;
  bool ReadOnly() const { return FReadOnly; }
  const std::string &LastError() const { return FLastError; }
  // Throws EDbError when the database is read-only.
  void RequireWritable() const;

  // User tables only; membership is tested without regard to case.
  std::vector<std::string> TableNames() const;
  bool HasTable(const std::string &name) const;
  // Columns of a table in table order (empty when the table does not exist).
  std::vector<TDbColumn> TableColumns(const std::string &table) const;

  // Schema changes and saves that must be all or nothing (InTransaction).
  void BeginTransaction();
  void Commit();
  void Rollback();

  struct TImpl;
  TImpl &Impl() const { return *FImpl; }

private:
  void RequireConnected() const;
  bool Fail(const std::string &reason);
  std::unique_ptr<TImpl> FImpl;
  std::string FPath;
  std::string FLastError;
  bool FReadOnly = false;
};

// Runs work in one transaction: committed when it returns, rolled back when
// it throws (the error goes on to the caller).
template <class F> void InTransaction(TDbConnection &conn, F work) {
  conn.BeginTransaction();
  try {
    work();
    conn.Commit();
  } catch (...) {
    conn.Rollback();
    throw;
  }
}
