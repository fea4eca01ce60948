#include "DbAddress.h"
#include "DbInternal.h"

#include "TextCase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string FolderOf(const std::string &path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// Whether this user may change the file: the file and its folder must both be
// writable (the engine writes its journal beside the file).
bool Writable(const std::string &path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true; // made on opening, or the open fails
  return ::access(path.c_str(), W_OK) == 0 && ::access(FolderOf(path).c_str(), W_OK | X_OK) == 0;
}

struct TFileIdentity {
  bool Found = false;
  uint64_t Device = 0, Inode = 0;
};

TFileIdentity IdentityOf(const std::string &path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// Whether the file's header says it was left in write-ahead mode. Read only
// when the engine could not open the file: closing a descriptor of a file the
// engine has open would drop its locks.
bool LeftInWriteAheadMode(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  char head[20] = {};
  if (!f.read(head, sizeof head)) return false;
  return std::string(head, 16) == std::string("SQLite format 3\0", 16) && head[18] == 2 && head[19] == 2;
}

// Why a file this user may not write could not be opened, when that is the
// reason: the file itself is fine. Empty when something else is wrong.
std::string AccessProblem(const std::string &path) {
  if (::access(path.c_str(), F_OK) != 0) return "";
  if (::access(path.c_str(), R_OK) != 0)
    return "You may not read this file. Ask for read access to it, or use a copy you may read.";
  if (!LeftInWriteAheadMode(path)) return "";
  return "The file is not damaged, but the program that last saved to it left it in write-ahead mode, and a file in "
         "that mode can only be read where its folder \"" +
         FolderOf(path) +
         "\" may be written. Ask for write access to that folder, or copy DataDB.add to a folder where you may write "
         "and use the copy.";
}

// SQLite's busy and locked codes, and the server's lock time-out and deadlock.
bool IsBusy(const QSqlError &e) {
  const QString code = e.nativeErrorCode();
  return code == "5" || code == "6" || code == "55P03" || code == "40P01" ||
         e.text().contains("locked", Qt::CaseInsensitive);
}

// The engine's reason when it cannot read the schema, or "".
std::string SchemaUnreadable(QSqlDatabase &db) {
  QSqlQuery probe(db);
  return probe.exec("select count(*) from sqlite_master") ? "" : ErrorText(probe.lastError());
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
  if (q.exec()) return;
  if (IsBusy(q.lastError()))
    throw EDbError("The database is busy: another program kept it locked for longer than this one waits. Nothing "
                   "was changed; try again when it has finished saving.");
  throw EDbError(RefusalText(q.lastError()));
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
  FFailedForAccess = false;
  FServer = IsServerAddress(FPath);
  if (FServer) return OpenServer();
  FReadOnly = !Writable(FPath);
  if (!QSqlDatabase::contains(FImpl->Name)) FImpl->Db = QSqlDatabase::addDatabase("QSQLITE", FImpl->Name);
  FImpl->Db.setDatabaseName(ToQ(FPath));
  QString options = QString("QSQLITE_BUSY_TIMEOUT=%1").arg(FBusyTimeoutMs);
  FImpl->Db.setConnectOptions(FReadOnly ? options + ";QSQLITE_OPEN_READONLY" : options);
  // SQLite has no accounts; the login is handed over for engines that do.
  if (!FImpl->Db.open(ToQ(login.UserName), ToQ(login.Password))) return Fail(ErrorText(FImpl->Db.lastError()));
  // Opening is lazy: reading the schema proves the file is a database, and
  // the page check finds damage before any statement trips over it.
  if (std::string refused = SchemaUnreadable(FImpl->Db); !refused.empty()) {
    Fail(refused);
    // Looked into only once the engine has let go of the file.
    const std::string access = FReadOnly ? AccessProblem(FPath) : "";
    FFailedForAccess = !access.empty();
    if (FFailedForAccess) FLastError = access;
    return false;
  }
  if (std::string damage = DamageFound(FImpl->Db); !damage.empty())
    return Fail("The file is damaged (" + damage + ").");
  const TFileIdentity id = IdentityOf(FPath);
  FImpl->Device = id.Device;
  FImpl->Inode = id.Inode;
  if (!FReadOnly) LeaveWriteAheadMode();
  return true;
}

// A file an earlier release left in write-ahead mode gets its rollback
// journal back, so that copies of it can be read anywhere. The engine does
// not switch while another program has the file open; it then stays as it is
// for now, which is as safe.
void TDbConnection::LeaveWriteAheadMode() {
  QSqlQuery mode(FImpl->Db);
  if (!mode.exec("PRAGMA journal_mode") || !mode.next()) return;
  const bool writeAhead = mode.value(0).toString().compare("wal", Qt::CaseInsensitive) == 0;
  mode.finish();
  if (writeAhead) mode.exec("PRAGMA journal_mode=DELETE");
}

// The journal mode is left as it is: another program may have the file open.
void TDbConnection::Close() {
  if (!FImpl->Db.isOpen()) return;
  while (FInTransaction) Rollback();
  FImpl->Db.close();
}

void TDbConnection::RequireWritable() const {
  RequireConnected();
  if (FServer) return; // the server itself says what this user may change
  if (FReadOnly)
    throw EDbError("Nothing can be saved to the database \"" + FPath +
                   "\": the file or its folder is read-only for you. Copy DataDB.add to a folder where you may "
                   "write, or ask for write access to it.");
  RequireSameFile();
}

void TDbConnection::RequireSameFile() const {
  if (FServer) return;
  const TFileIdentity now = IdentityOf(FPath);
  if (now.Found && now.Device == FImpl->Device && now.Inode == FImpl->Inode) return;
  throw EDbError("Nothing was saved: the database \"" + FPath + "\" was " +
                 (now.Found ? "replaced by another file" : "deleted or moved") +
                 " while this program had it open. Close the program and start it again to work with the database "
                 "that is there now.");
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
  if (FServer) return ServerColumns(table);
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

namespace {
std::string BusyText(const std::string &path, int timeoutMs) {
  const int seconds = (timeoutMs + 999) / 1000;
  return "Nothing was saved: another program kept the database \"" + path + "\" busy for more than " +
         std::to_string(seconds) + (seconds == 1 ? " second" : " seconds") + ". Try again when it has finished saving.";
}
} // namespace

void TDbConnection::BeginTransaction() {
  RequireWritable();
  if (FServer && FInTransaction) {
    Run(("savepoint tm_part" + std::to_string(++FSavepoints)).c_str());
    return;
  }
  if (FInTransaction) throw EDbError("A save is already running on the database \"" + FPath + "\".");
  // Taking the write lock at the start lets a second writer wait its turn; a
  // transaction that only reads first could not wait without a deadlock.
  QSqlQuery q(FImpl->Db);
  if (!q.exec(FServer ? "BEGIN" : "BEGIN IMMEDIATE"))
    throw EDbError(IsBusy(q.lastError()) ? BusyText(FPath, FBusyTimeoutMs) : ErrorText(q.lastError()));
  FInTransaction = true;
}

void TDbConnection::Commit() {
  if (!FInTransaction) throw EDbError("Nothing was saved: the save was ended early by the database.");
  if (FServer && FSavepoints > 0) {
    Run(("release savepoint tm_part" + std::to_string(FSavepoints--)).c_str());
    return;
  }
  RequireSameFile();
  QSqlQuery q(FImpl->Db);
  if (!q.exec("COMMIT"))
    throw EDbError(IsBusy(q.lastError()) ? BusyText(FPath, FBusyTimeoutMs) : RefusalText(q.lastError()));
  FInTransaction = false;
  // Replaced while committing: the rows went to a file no one will see again.
  RequireSameFile();
}

void TDbConnection::Rollback() {
  if (!FInTransaction) return;
  FImpl->ServerColumns.clear(); // a schema change rolled back
  if (FServer && FSavepoints > 0) {
    QSqlQuery q(FImpl->Db);
    q.exec(ToQ("rollback to savepoint tm_part" + std::to_string(FSavepoints--)));
    return;
  }
  FInTransaction = false;
  FSavepoints = 0;
  QSqlQuery q(FImpl->Db);
  q.exec("ROLLBACK");
}

bool TDbConnection::TransactionAlive() {
  if (!FInTransaction) return false;
  // The server never ends one by itself: after a failure it refuses every
  // later statement until it is rolled back, so nothing is saved on its own.
  if (FServer) return true;
  // A second BEGIN is refused exactly while a transaction is running.
  QSqlQuery q(FImpl->Db);
  if (!q.exec("BEGIN")) return true;
  q.exec("ROLLBACK");
  FInTransaction = false;
  return false;
}
