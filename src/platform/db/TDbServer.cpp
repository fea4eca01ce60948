// The shared store on a PostgreSQL server, through Qt's QPSQL driver: the
// parts of TDbConnection that differ from the local file.
#include "DbAddress.h"
#include "DbInternal.h"
#include "TextCase.h"

#include <cctype>
#include <cstdio>
#include <mutex>

namespace {
// The column types the program tells apart, from the server's catalogue.
std::string DeclaredAs(const std::string &dataType, int width) {
  const std::string t = UpperCase(dataType);
  if (t == "BIGINT" || t == "INTEGER" || t == "SMALLINT") return "integer";
  if (t == "DOUBLE PRECISION" || t == "REAL") return "Double";
  if (t == "BOOLEAN") return "Logical";
  if (t == "DATE") return "Date";
  if (t == "TEXT") return "Text";
  if (t == "CHARACTER VARYING" || t == "CHARACTER" || t == "NAME")
    return width > 0 ? "char(" + std::to_string(width) + ")" : "char";
  if (t == "NUMERIC") return "Numeric";
  if (t == "BYTEA") return "Blob";
  return dataType;
}

std::string PasswordAdvice(const std::string &user) {
  return "The database server asks for a password" + (user.empty() ? std::string() : " for the user \"" + user + "\"") +
         " and none was found. Put it in the file ~/.pgpass (or in the file the PGPASSFILE environment variable "
         "names), one line host:port:database:user:password, readable only by you; this program never asks for it.";
}

// After a refused statement the server takes no other until the transaction
// is rolled back, so the driver cannot free the statement and warns; the
// refusal itself reaches the user, the warning would only confuse.
QtMessageHandler gEarlierHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  if (text.startsWith("Unable to free statement")) return;
  if (gEarlierHandler) gEarlierHandler(type, context, text);
  else if (type != QtDebugMsg) fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void QuietFreeWarnings() {
  static std::once_flag once;
  std::call_once(once, [] { gEarlierHandler = qInstallMessageHandler(QuietHandler); });
}

bool AsksForPassword(const std::string &text) {
  return text.find("no password supplied") != std::string::npos ||
         text.find("password authentication failed") != std::string::npos;
}
} // namespace

std::string ServerColumnName(const std::string &name) {
  static const char *const known[] = {
      "PFNo", "PFName", "PFTestName", "PFTestID", "PFFormNo", "PFRelQuest", "PFSounds", "PFDefExpFmt",
      "PFLastSaveDir", "PFUseQuotes", "PFUseStdNames", "PFNamesFile", "PFUseLeadingZeros", "PFPrintScan",
      "PFPrintScanTo", "OddLbls", "EvenLbls", "PMProfile", "PMQuestion", "PMValue", "PVProfile", "PVQuestion",
      "PVValue", "PVPenalty", "PGProfile", "PGGroupNo", "PGDesc", "PGQProfile", "PGQQuestion", "PGQGroups", "DSID",
      "DSType", "DSName", "DSNumQuest", "DSModifyDate", "DSTestName", "DSTestID", "DDID", "DDQuestion", "DDValue",
      "DDRecNo", "DDStdID", "DDPoints", "DDComment", "CRID", "CRRecNo", "CRStdID", "CRQuestion", "CRRead", "CRSet",
      "CRUser", "CRTime", "CRFile", "CRPage"};
  for (const char *k : known)
    if (SameText(k, name)) return k;
  return name;
}

bool IsServerBookkeeping(const std::string &name) { return name == "tm_rowid" || name == "owner"; }

std::string RefusalText(const QSqlError &e) {
  const std::string code = FromQ(e.nativeErrorCode()), text = ErrorText(e);
  if (code == "42501")
    return "The database server refused this for your user:\r\n" + text +
           "\r\nNothing was changed. Ask the school's database administrator for the right to do it.";
  if (code == "23505")
    return "Nothing was saved: the name is already taken (another workstation may have saved under it at the same "
           "moment). Open the list again to see it. The server said:\r\n" +
           text;
  return text;
}

std::string TDbConnection::Quoted(const std::string &name) const {
  if (!FServer) return QuoteName(name);
  // The server folds unquoted names to lower case; the tables were made so.
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return QuoteName(lower);
}

void TDbConnection::Run(const char *sql) {
  QSqlQuery q(FImpl->Db);
  if (!q.exec(QString::fromLatin1(sql))) throw EDbError(RefusalText(q.lastError()));
}

bool TDbConnection::OpenServer() {
  TServerAddress a;
  try {
    a = ParseServerAddress(FPath);
  } catch (const EDbError &e) {
    return Fail(e.what());
  }
  FReadOnly = false;
  FImpl->ServerColumns.clear();
  QuietFreeWarnings();
  if (!QSqlDatabase::contains(FImpl->Name)) FImpl->Db = QSqlDatabase::addDatabase("QPSQL", FImpl->Name);
  if (!FImpl->Db.isValid()) return Fail("The PostgreSQL driver of Qt (libqt6sql6-psql) is not installed.");
  FImpl->Db.setDatabaseName(ToQ(a.Database));
  FImpl->Db.setHostName(ToQ(a.Host));
  FImpl->Db.setUserName(ToQ(a.User));
  FImpl->Db.setPassword(QString());
  if (a.Port > 0) FImpl->Db.setPort(a.Port);
  QStringList options;
  for (const auto &[key, value] : a.Options) options << ToQ(key + "=" + value);
  // libpq would read a password from the environment too; the address and the
  // login never carry one.
  options << "connect_timeout=10";
  FImpl->Db.setConnectOptions(options.join(';'));
  if (!FImpl->Db.open()) {
    const std::string text = ErrorText(FImpl->Db.lastError());
    return Fail(AsksForPassword(text) ? PasswordAdvice(a.User) : text);
  }
  try {
    // A writer waits for another one's row locks rather than failing at once.
    Run(("set lock_timeout = " + std::to_string(FBusyTimeoutMs)).c_str());
    Run("set client_min_messages = warning");
    // A class's rows are sorted in memory, not on disk.
    Run("set work_mem = '32MB'");
  } catch (const EDbError &e) {
    return Fail(e.what());
  }
  return true;
}

std::vector<TDbColumn> TDbConnection::ServerColumns(const std::string &table) const {
  std::string key = UpperCase(table);
  if (auto known = FImpl->ServerColumns.find(key); known != FImpl->ServerColumns.end()) return known->second;
  QSqlQuery q(FImpl->Db);
  q.prepare("select column_name, data_type, character_maximum_length from information_schema.columns"
            " where table_schema = current_schema() and table_name = lower(?) order by ordinal_position");
  q.addBindValue(ToQ(table));
  if (!q.exec()) throw EDbError(ErrorText(q.lastError()));
  std::vector<TDbColumn> out;
  while (q.next()) {
    TDbColumn c;
    if (IsServerBookkeeping(FromQ(q.value(0).toString()))) continue;
    c.Name = ServerColumnName(FromQ(q.value(0).toString()));
    c.DeclType = DeclaredAs(FromQ(q.value(1).toString()), q.value(2).isNull() ? -1 : q.value(2).toInt());
    c.Type = DeclaredFieldType(c.DeclType);
    c.Width = DeclaredWidth(c.DeclType);
    out.push_back(c);
  }
  if (!out.empty()) FImpl->ServerColumns[key] = out;
  return out;
}
