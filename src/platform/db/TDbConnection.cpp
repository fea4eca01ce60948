#include "DbInternal.h"

#include "TextCase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <cctype>

namespace {} // namespace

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

bool TDbConnection::Open(const TDbLogin &login) {
  Close();
  FLastError.clear();
  if (!QSqlDatabase::contains(FImpl->Name)) FImpl->Db = QSqlDatabase::addDatabase("QSQLITE", FImpl->Name);
  FImpl->Db.setDatabaseName(ToQ(FPath));
  // SQLite has no accounts; the login is handed over for engines that do.
  if (!FImpl->Db.open(ToQ(login.UserName), ToQ(login.Password))) {
    FLastError = ErrorText(FImpl->Db.lastError());
    return false;
  }
  // Opening is lazy: reading the schema proves the file is a database.
  QSqlQuery probe(FImpl->Db);
  if (!probe.exec("select count(*) from sqlite_master")) {
    FLastError = ErrorText(probe.lastError());
    probe = QSqlQuery();
    Close();
    return false;
  }
  probe.finish();
  // Write-ahead logging makes single inserts fast; a read-only file keeps its mode.
  probe.exec("PRAGMA journal_mode=WAL");
  probe.exec("PRAGMA synchronous=NORMAL");
  return true;
}

void TDbConnection::Close() {
  if (FImpl->Db.isOpen()) FImpl->Db.close();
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
