#pragma once
// TDbConnection: the one connection to the database: the local file (SQLite),
// or a school's shared store on a PostgreSQL server when the path is a server
// address (DbAddress.h). Statements (TDbQuery, TDbLiveQuery) are bound to it
// and do not know which one it is.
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
  // (not a database, or damaged; or this user may not get at a sound file:
  // FailedForAccess()); LastError() then holds the reason. A file this user
  // may not write, or one in a folder this user may not write, is opened
  // read-only: it can be read, and every change throws EDbError saying why it
  // cannot be saved.
  //
  // Several programs may have the file open at once. It always keeps a
  // rollback journal (a file left in write-ahead mode is turned back when no
  // one else has it open), so the file alone holds every saved row and a copy
  // of it can be read anywhere; the mode is never changed while it is open.
  // A writer waits up to BusyTimeoutMs() for another one to finish.
  //
  // A server address opens the shared store instead: the login is not used
  // (the server knows the user by the address, its password comes from
  // ~/.pgpass), a writer waits up to BusyTimeoutMs() for another's row locks,
  // and a server asking for a password it did not get is named in LastError().
  bool Open(const TDbLogin &login);
  void Close();
  // Whether the connection is to a shared store on a server.
  bool IsServer() const { return FServer; }
  // The name of the column that tells a table's rows apart.
  std::string RowIdColumn() const { return FServer ? "tm_rowid" : "rowid"; }
  // An identifier quoted for a statement, as the engine spells it.
  std::string Quoted(const std::string &name) const;
  bool Connected() const;
  bool ReadOnly() const { return FReadOnly; }
  const std::string &LastError() const { return FLastError; }
  // The last Open failed because the file or its folder may not be read or
  // written by this user, not because anything is wrong with the file.
  bool FailedForAccess() const { return FFailedForAccess; }
  // Throws EDbError when nothing can be saved: the database is read-only, or
  // the file at its path is no longer the one that was opened (deleted,
  // moved or replaced by another program).
  void RequireWritable() const;

  // How long a statement waits for another program's lock; set before Open.
  void SetBusyTimeoutMs(int ms) { FBusyTimeoutMs = ms; }
  int BusyTimeoutMs() const { return FBusyTimeoutMs; }

  // User tables only; membership is tested without regard to case.
  std::vector<std::string> TableNames() const;
  bool HasTable(const std::string &name) const;
  // Columns of a table in table order (empty when the table does not exist).
  std::vector<TDbColumn> TableColumns(const std::string &table) const;

  // Schema changes and saves that must be all or nothing (InTransaction).
  // On a server a transaction begun inside another one is a part of it that
  // can fail alone (a savepoint).
  // Beginning takes the write lock at once, waiting for another program's
  // save to end; Commit checks that the file is still the one opened, before
  // and after, so that nothing is reported as saved that is not in it.
  void BeginTransaction();
  void Commit();
  void Rollback();
  bool Transacting() const { return FInTransaction; }
  // Whether the engine still holds the transaction: it ends one by itself
  // after some failures (a full disk), and later statements would then each
  // be saved on their own.
  bool TransactionAlive();

  struct TImpl;
  TImpl &Impl() const { return *FImpl; }

private:
  void RequireConnected() const;
  void RequireSameFile() const;
  void LeaveWriteAheadMode();
  bool Fail(const std::string &reason);
  bool OpenServer();
  std::vector<TDbColumn> ServerColumns(const std::string &table) const;
  void Run(const char *sql);
  std::unique_ptr<TImpl> FImpl;
  std::string FPath;
  std::string FLastError;
  bool FReadOnly = false;
  bool FFailedForAccess = false;
  bool FInTransaction = false;
  bool FServer = false;
  int FSavepoints = 0;
  int FBusyTimeoutMs = 10000;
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
