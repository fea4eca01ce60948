/*
 * Turns the program's field values into Qt variants and prepares a statement with them bound by
 * name, refusing before any work when the connection is not open.
 */
#include "DbBinding.h"

QVariant ToVariant(const TFieldValue &v) {
  if (auto i = std::get_if<int64_t>(&v)) return QVariant(static_cast<qlonglong>(*i));
  if (auto d = std::get_if<double>(&v)) return QVariant(*d);
  if (auto b = std::get_if<bool>(&v)) return QVariant(*b);
  if (auto s = std::get_if<std::string>(&v)) return QVariant(ToQ(*s));
  // Any value that is none of the four kinds above is bound as a null typed as text.
  return QVariant(QMetaType::fromType<QString>()); // a typed null
}

QSqlQuery PrepareBound(const TDbConnection &conn, const std::string &sql,
                       const std::vector<std::pair<std::string, TFieldValue>> &params) {
  if (!conn.Connected()) throw EDbError("The database is not open.");
  QSqlQuery q(conn.Impl().Db);
  if (!q.prepare(ToQ(sql))) throw EDbError(ErrorText(q.lastError()));
  for (const auto &[name, value] : params) q.bindValue(ToQ(name), ToVariant(value));
  return q;
}
