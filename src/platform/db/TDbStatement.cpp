/*
 * Holds one QSqlQuery behind a private implementation. The constructor prepares it once, and each
 * Exec runs it with the values bound so far.
 */
#include "TDbStatement.h"

#include "DbBinding.h"

struct TDbStatement::TImpl {
  QSqlQuery Query;
};

TDbStatement::TDbStatement(TDbConnection &conn, const std::string &sql)
    : FImpl(std::make_unique<TImpl>(TImpl{PrepareBound(conn, sql, {})})) {}

TDbStatement::~TDbStatement() = default;

void TDbStatement::Bind(const std::string &name, const TFieldValue &value) {
  FImpl->Query.bindValue(ToQ(name.rfind(':', 0) == 0 ? name : ":" + name), ToVariant(value));
}

void TDbStatement::Exec() { RunOrThrow(FImpl->Query); }
