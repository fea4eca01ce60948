#pragma once
// Shared by the database classes only: the Qt side of a connection and the
// byte-preserving text conversion. Logic code never includes this file.
#include "DbTypes.h"
#include "TDbConnection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <map>
#include <vector>

struct TDbConnection::TImpl {
  QString Name; // the Qt connection name, unique per connection
  QSqlDatabase Db;
  // The identity (device, inode) of the file opened, to notice when the path
  // no longer leads to it.
  uint64_t Device = 0, Inode = 0;
  // A server's column lists, read once: its catalogue is slow to ask. Emptied
  // by every schema change.
  std::map<std::string, std::vector<TDbColumn>> ServerColumns;
};

// Texts are single bytes as read; Latin-1 maps every byte to one character
// and back, so no byte is ever changed on its way through the store.
inline QString ToQ(const std::string &s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string FromQ(const QString &s) { return s.toLatin1().toStdString(); }

inline std::string ErrorText(const QSqlError &e) {
  std::string text = FromQ(e.text());
  return text.empty() ? "unknown database error" : text;
}

// The engine's reason, said plainly where the server refused something for
// this user (no right, a name already taken, a password it did not get).
std::string RefusalText(const QSqlError &e);

// A server folds column names to lower case: the program's own spelling of a
// known column ("dsname" -> "DSName"), other names as they are.
std::string ServerColumnName(const std::string &name);
// The server's own columns of a row (row number, owner), kept out of results.
bool IsServerBookkeeping(const std::string &name);

// Prepares and runs a statement; throws EDbError with the engine's reason.
void RunOrThrow(QSqlQuery &q);

// Quotes an identifier for a statement ("a""b").
std::string QuoteName(const std::string &name);
