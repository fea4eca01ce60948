#include "DbInternal.h"

#include "TextCase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <unistd.h>

namespace {
// Whether this user may change the file: the file and its folder must both be
// writable (the engine writes its journal beside the file).
bool Writable(const std::string &path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true; // made on opening, or the open fails
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  return ::access(path.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// The engine's own check of every page; the first problem it names, or "".
std::string DamageFound(QSqlDatabase &db) {
  QSqlQuery check(db);
  if (!check.exec("PRAGMA quick_check(1)")) return ErrorText(check.lastError());
  if (!check.next()) return "";
  std::string result = FromQ(check.value(0).toString());
  return result == "ok" ? "" : result;
}
} // namespace

void RunOrThrow(QSqlQuery &q) {
  if (!q.exec()) throw EDbError(ErrorText(q.lastError()));
}

std::string QuoteName(const std::string &name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

TDbConnection::TDbConnection() : FImpl(std::make_unique<TImpl>()) {
  static std::atomic<int> counter{0};
  FImpl->Name = QString("tallymere-db-%1").arg(++counter);
}

TDbConnection::~TDbConnection() {
  Close();
  FImpl->Db = QSqlDatabase();
  if (QSqlDatabase::contains(FImpl->Name)) QSqlDatabase::removeDatabase(FImpl->Name);
}

bool TDbConnection::Fail(const std::string &reason) {
  FLastError = reason.empty() ? "unknown database error" : reason;
  if (FImpl->Db.isOpen()) FImpl->Db.close(); // a file that failed is left as it is
  return false;
}

bool TDbConnection::Open(const TDbLogin &login) {
  Close();
  FLastError.clear();
  FReadOnly = !Writable(FPath);
  if (!QSqlDatabase::contains(FImpl->Name)) FImpl->Db = QSqlDatabase::addDatabase("QSQLITE", FImpl->Name);
  FImpl->Db.setDatabaseName(ToQ(FPath));
  FImpl->Db.setConnectOptions(FReadOnly ? "QSQLITE_OPEN_READONLY" : "");
  // SQLite has no accounts; the login is handed over for engines that do.
  if (!FImpl->Db.open(ToQ(login.UserName), ToQ(login.Password))) return Fail(ErrorText(FImpl->Db.lastError()));
  // Opening is lazy: reading the schema proves the file is a database, and
  // the page check finds damage before any statement trips over it.
  {
    QSqlQuery probe(FImpl->Db);
    if (!probe.exec("select count(*) from sqlite_master")) return Fail(ErrorText(probe.lastError()));
  }
  if (std::string damage = DamageFound(FImpl->Db); !damage.empty())
    return Fail("The file is damaged (" + damage + ").");
  if (!FReadOnly) {
    // Write-ahead logging makes single inserts fast; Close switches back.
    QSqlQuery mode(FImpl->Db);
    mode.exec("PRAGMA journal_mode=WAL");
    mode.exec("PRAGMA synchronous=NORMAL");
  }
  return true;
}

void TDbConnection::Close() {
  if (!FImpl->Db.isOpen()) return;
  if (!FReadOnly) {
    // Back to a rollback journal: the log is folded into the file and removed,
    // so the file can be copied alone or opened read-only. When another
    // connection still uses the file, the last one to close does it.
    QSqlQuery mode(FImpl->Db);
    mode.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    mode.exec("PRAGMA journal_mode=DELETE");
  }
  FImpl->Db.close();
}

void TDbConnection::RequireWritable() const {
  RequireConnected();
  if (FReadOnly)
    throw EDbError("Nothing can be saved to the database \"" + FPath +
                   "\": the file or its folder is read-only for you. Copy DataDB.add to a folder where you may "
                   "write, or ask for write access to it.");
}

bool TDbConnection::Connected() const { return FImpl->Db.isValid() && FImpl->Db.isOpen(); }

void TDbConnection::RequireConnected() const {
  if (!Connected()) throw EDbError("The database is not open.");
}

std::vector<std::string> TDbConnection::TableNames() const {
  RequireConnected();
  std::vector<std::string> out;
  for (const QString &t : FImpl->Db.tables(QSql::Tables)) {
    std::string name = FromQ(t);
    if (UpperCase(name).rfind("SQLITE_", 0) != 0) out.push_back(name);
  }
  return out;
}

bool TDbConnection::HasTable(const std::string &name) const {
  std::string wanted = UpperCase(name);
  for (const auto &t : TableNames())
    if (UpperCase(t) == wanted) return true;
  return false;
}

std::vector<TDbColumn> TDbConnection::TableColumns(const std::string &table) const {
  RequireConnected();
  QSqlQuery q(FImpl->Db);
  if (!q.exec(ToQ("PRAGMA table_info(" + QuoteName(table) + ")"))) throw EDbError(ErrorText(q.lastError()));
  std::vector<TDbColumn> out;
  while (q.next()) {
    TDbColumn c;
    c.Name = FromQ(q.value(1).toString());
    c.DeclType = FromQ(q.value(2).toString());
    c.Type = DeclaredFieldType(c.DeclType);
    c.Width = DeclaredWidth(c.DeclType);
    out.push_back(c);
  }
  return out;
}

void TDbConnection::BeginTransaction() {
  RequireConnected();
  if (!FImpl->Db.transaction()) throw EDbError(ErrorText(FImpl->Db.lastError()));
}

void TDbConnection::Commit() {
  if (!FImpl->Db.commit()) throw EDbError(ErrorText(FImpl->Db.lastError()));
}

void TDbConnection::Rollback() { FImpl->Db.rollback(); }
